// The company's one loan settings row and the branches' photo-folder rows.
#include <gtest/gtest.h>
#include "loan_book.h"

namespace {

using collection_test::LoanBook;

// Builds the parameters of Stp_ColLoanSetupInsert, which are matched by position, so their order
// must follow the procedure. Key 0 asks for a new row and another key names the row to change. The
// small integers 30, 5, 2 and 2 are the bad debt offsets.
db::Params settings(int key, const char* folder, int branch) {
  return {db::Value::integer(key), db::Value::boolean(true), db::Value::boolean(false),
          db::Value::single(2.5f), db::Value::single(1), db::Value::smallInt(30), db::Value::smallInt(5),
          db::Value::smallInt(2), db::Value::smallInt(2), db::Value::boolean(false),
          db::Value::text(folder), db::Value::integer(1), db::Value::integer(1),
          db::Value::integer(1), db::Value::integer(1), db::Value::integer(1),
          db::Value::integer(1), db::Value::integer(branch)};
}

TEST(LoanSetupTest, OneSettingsRowAndOneFolderRowPerBranch) {
  LoanBook book;  // settings row 1 with branch 1's folder
  ASSERT_EQ(book.call("Stp_ColLoanSetupInsert", settings(1, "/photos/main", 1)), 1)
      << book.lastError().toStdString();
  // The same key with another branch updates the one settings row but adds a second folder row,
  // and branch 1 keeps its own folder.
  ASSERT_EQ(book.call("Stp_ColLoanSetupInsert", settings(1, "/photos/second", 2)), 1)
      << book.lastError().toStdString();
  EXPECT_EQ(book.intValue("SELECT count(*) FROM ColLoanSetup"), 1);
  EXPECT_EQ(book.value("SELECT string_agg(Branch_Sno || ':' || ImagePath, ' ' ORDER BY Branch_Sno) "
                       "FROM ColLoanBranchSetup"),
            "1:/photos/main 2:/photos/second");
  // The argument is the branch, which decides the folder shown beside the shared settings.
  EXPECT_EQ(book.value("SELECT ImagePath FROM Stp_ColLoanSetupDisplay(2)"), "/photos/second");
  // A second settings row would break every view that reads the row without a key.
  EXPECT_EQ(book.call("Stp_ColLoanSetupInsert", settings(0, "", 1)), 0);
  // Key 0 asked for a second row. The refusal returns 0 and leaves its reason in lastError().
  EXPECT_EQ(book.lastError(), "Loan Setup Already Exists..");
  EXPECT_EQ(book.intValue("SELECT count(*) FROM ColLoanSetup"), 1);
}

// Keys 9 and 99 match no row. Each procedure must answer 0 with its own text, so that a save which
// changed nothing is not mistaken for success.
TEST(LoanSetupTest, SavesWithAKeyThatNamesNoRowAreRefusedWithAText) {
  LoanBook book;
  struct Case {
    const char* procedure;
    db::Params params;
    const char* text;
  };
  const Case cases[] = {
      {"Stp_ColLoanSetupInsert", settings(9, "", 1), "No Loan Setup Found.."},
      {"Stp_ColLoanBranchSetupInsert",
       {db::Value::integer(99), db::Value::integer(1), db::Value::text("/x")},
       "No Branch Setup Found.."},
      {"Stp_ColLoanReceiptDetailInsert",
       {db::Value::integer(99), db::Value::integer(1), db::Value::integer(1), db::Value::text(""),
        db::Value::money(core::Money()), db::Value::money(core::Money()),
        db::Value::money(core::Money())},
       "No Receipt Detail Found.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    EXPECT_EQ(book.call(c.procedure, c.params), 0);
    EXPECT_EQ(book.lastError(), c.text);
  }
  // The folder "/x" of the refused branch save must not have reached the table.
  EXPECT_EQ(book.value("SELECT string_agg(ImagePath, ' ') FROM ColLoanBranchSetup"), "");
}

}  // namespace

// Loan settings with a branch's photo folder through clsLoanSetup and clsLoanBranchSetup.
#include <gtest/gtest.h>
#include "clsLoanBranchSetup.h"
#include "clsLoanSetup.h"
#include "loan_object_book.h"

using namespace collection_test;

// A new object reads as false, zero and empty before any load. RecordsAffected is text, hence the
// comparison with "0".
TEST(LoanSetupObject, NewObjectsHoldNothing) {
  clsLoanSetup setup;
  EXPECT_FALSE(setup.AllowOpening() || setup.UseMultipleLoan() || setup.FingerPrint());
  EXPECT_EQ(setup.BranchSno() + setup.InterestLedgerSno() + setup.CalcNippuAfterDaily(), 0);
  EXPECT_EQ(setup.RecordsAffected(), "0");
  EXPECT_EQ(setup.SQLError(), "");
  clsLoanBranchSetup folder;
  EXPECT_EQ(folder.RecordsAffected(), "0");
}

// One Load fills the object from several places: the company-wide settings, the folder of the
// branch asked for, and names looked up for the ledger keys, such as "Direct" for interest ledger
// 1.
TEST(LoanSetupObject, LoadTakesTheCompanyRowWithTheBranchFolderAndNames) {
  ObjectBook book;
  clsLoanSetup setup;
  ASSERT_TRUE(setup.Load(book.cnn(), 1)) << setup.SQLError().toStdString();
  EXPECT_EQ(setup.BranchSno(), 1);
  EXPECT_EQ(setup.CalcNippuAfterDaily(), 30);
  EXPECT_EQ(setup.CalcNippuAfterWeekly(), 5);
  EXPECT_EQ(setup.ImagePath(), "");
  EXPECT_EQ(setup.InterestLedgerSno(), 1);
  EXPECT_EQ(setup.InterestLedgerName(), "Direct");
  EXPECT_FALSE(setup.LoanLedgerGroupName().isEmpty());
  EXPECT_EQ(setup.RecordsAffected(), "1");
}

TEST(LoanSetupObject, LoadOfABranchWithoutAFolderChangesNothing) {
  ObjectBook book;
  clsLoanSetup setup;
  ASSERT_TRUE(setup.Load(book.cnn(), 1));
  // The path is set after a good load as a marker. Branch 2 has no folder row, so its load returns
  // false and must leave both the marker and branch 1 in place.
  setup.setImagePath("C:/kept/");
  EXPECT_FALSE(setup.Load(book.cnn(), 2));
  EXPECT_EQ(setup.BranchSno(), 1);
  EXPECT_EQ(setup.ImagePath(), "C:/kept/");
}

TEST(LoanSetupObject, SaveUpdatesTheCompanyRowAndKeepsOneFolderRowPerBranch) {
  ObjectBook book;
  clsLoanSetup setup;
  ASSERT_TRUE(setup.Load(book.cnn(), 1));
  setup.setFingerPrint(true);
  setup.setDueStartAsAdvance(true);
  setup.setDefaultInterest(12.5f);
  setup.setCalcNippuAfterBiWeekly(3);
  setup.setInterestLedgerName("Not sent");
  // The settings are shared by the company, and only the folder belongs to a branch. Switching to
  // branch 2 before saving makes this save create that branch's folder row.
  setup.setBranchSno(2);
  setup.setImagePath("/photos/two/");
  ASSERT_EQ(setup.Save(book.cnn()), 1) << setup.SQLError().toStdString();
  // The second save for the same branch replaces the path in the existing row, so the count stays
  // at 1.
  setup.setImagePath("/photos/two-b/");
  ASSERT_EQ(setup.Save(book.cnn(), 1), 1);
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanBranchSetup WHERE Branch_Sno = 2"), 1);

  // Loading branch 2 succeeds now because the saves gave it a folder row. It also sees the company
  // settings saved above.
  clsLoanSetup two;
  ASSERT_TRUE(two.Load(book.cnn(), 2));
  EXPECT_EQ(two.ImagePath(), "/photos/two-b/");
  EXPECT_TRUE(two.DueStartAsAdvance());
  EXPECT_FLOAT_EQ(two.DefaultInterest(), 12.5f);
  EXPECT_EQ(two.CalcNippuAfterBiWeekly(), 3);
  EXPECT_EQ(two.InterestLedgerName(), "Direct") << "names are never sent";
  EXPECT_FALSE(two.FingerPrint());
  EXPECT_TRUE(setup.FingerPrint()) << "held by the object only";

  clsLoanSetup one;
  // Saving branch 2's folder must not touch the folder of branch 1.
  ASSERT_TRUE(one.Load(book.cnn(), 1));
  EXPECT_EQ(one.ImagePath(), "");
}

TEST(LoanSetupObject, ARefusedLedgerArrivesAsTheServersText) {
  ObjectBook book;
  clsLoanSetup setup;
  ASSERT_TRUE(setup.Load(book.cnn(), 1));
  // No ledger has the key 9999, so the server refuses the save. Save returns 0 and the stored
  // excess ledger remains 1.
  setup.setExcessLedgerSno(9999);
  EXPECT_EQ(setup.Save(book.cnn(), 1), 0);
  EXPECT_FALSE(setup.SQLError().isEmpty());
  EXPECT_EQ(book.count("SELECT ExcessLedSno FROM ColLoanSetup"), 1);
}

TEST(LoanBranchSetupObject, ZeroInsertsEveryTimeAndAKeyUpdatesThatRow) {
  ObjectBook book;
  // The book already holds folder rows, so the test compares with this starting count.
  const int before = book.count("SELECT count(*) FROM ColLoanBranchSetup");
  clsLoanBranchSetup folder;
  folder.setBranchSno(2);
  folder.setImagePath("/a/");
  const int first = folder.Save(book.cnn());
  ASSERT_GT(first, 0) << folder.SQLError().toStdString();
  // Leaving out the key and passing 0 both insert, even for the same branch and path. Saving
  // through clsLoanSetup instead keeps one row per branch.
  EXPECT_GT(folder.Save(book.cnn(), 0), first);
  EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanBranchSetup"), before + 2);

  folder.setBranchSno(1);
  folder.setImagePath("/b/");
  // With a key, that row is updated in full, including its branch. The query below joins path and
  // branch into one text, "/b/" and 1 giving "/b/1".
  EXPECT_EQ(folder.Save(book.cnn(), first), first);
  EXPECT_EQ(book.value("SELECT ImagePath || Branch_Sno FROM ColLoanBranchSetup WHERE Setup_Sno = $1",
                       {db::Value::integer(first)}),
            "/b/1");
}

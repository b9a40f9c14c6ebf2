// What the imports of collections ask of the loan part: which lines match collections stored by
// any road, and the import keys a receipt's delete or cancel releases.
#include <gtest/gtest.h>
#include "loan_book.h"

namespace {

using collection_test::LoanBook;
using collection_test::LoanTerms;
using collection_test::units;
using core::Money;

// Each test starts with a book holding two loans of two different parties, so a match on the wrong
// loan shows up. Nothing carries over from one test to the next, as gtest builds a new fixture for
// each.
class StoredCollectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoanTerms terms;
    terms.partySno = book.party("Ravi Kumar");
    loanSno = book.loan(terms);
    terms.partySno = book.party("Meena");
    otherLoan = book.loan(terms);
    // The product is zero when either loan was refused, so one check covers both keys. A failed
    // ASSERT here also keeps gtest from running the test body.
    ASSERT_NE(loanSno * otherLoan, 0) << book.lastError().toStdString();
  }
  // The positions Udf_ColStoredCollections answers, joined with commas.
  QString matching(const QString& lines, int exceptMasSno = 0) {
    // string_agg over no rows gives null, and coalesce turns that into empty text, so "no line
    // matched" compares with "". The ORDER BY makes the answer independent of the order in which
    // the function returns its rows.
    return book.value(QStringLiteral("SELECT coalesce(string_agg(Item_Index::text, ',' ORDER BY Item_Index), '') "
                                     "FROM Udf_ColStoredCollections($1, $2)"),
                      {db::Value::text(lines), db::Value::integer(exceptMasSno)});
  }
  // An import key naming the receipt (0: none).
  void key(const QString& number, int masSno) {
    // The rows differ only in the number and the receipt, so the number alone tells them apart
    // later. It is pasted into the statement between quotes and must therefore hold no quote
    // itself.
    book.exec(QStringLiteral("INSERT INTO ColImportKey VALUES ('USB', '', '%1', 45310, repeat('a', 64), 1, %2)")
                  .arg(number)
                  .arg(masSno));
  }
  QString keys() {
    // The whole table is read without a filter, so the expected text must name every key the test
    // has left in place.
    return book.value(QStringLiteral("SELECT coalesce(string_agg(Imp_RecordNo, ',' ORDER BY Imp_RecordNo), '') "
                                     "FROM ColImportKey"));
  }
  LoanBook book;
  int loanSno = 0;
  int otherLoan = 0;
};

TEST_F(StoredCollectionTest, LinesMatchCollectionsOfTheSameLoanDateAndAmountCountedOneForOne) {
  // This one receipt is all the cases have to match against: 100 twice for the first loan and 50
  // once for the other, all on day 45310.
  const int first = book.receipt({{loanSno, units(100)}, {loanSno, units(100)}, {otherLoan, units(50)}}, 45310);
  ASSERT_NE(first, 0) << book.lastError().toStdString();
  const QString loan = QString::number(loanSno);
  const QString other = QString::number(otherLoan);
  struct Case {
    const char* what;
    // In each JSON line "i" is the position to answer, "l" the loan, "d" the day, "t" the amount
    // as text and "k" a line already known to be stored. "100" and "100.0000" both match a stored
    // 100, so amounts compare as numbers and not as text.
    QString lines;
    QString matching;
  } cases[] = {
      {"two stored, three equal lines: the first two match",
       QStringLiteral(R"([{"i":0,"l":%1,"d":45310,"t":"100"},{"i":1,"l":%1,"d":45310,"t":"100.0000"},)"
                      R"({"i":2,"l":%1,"d":45310,"t":"100"}])").arg(loan),
       "0,1"},
      {"a line known stored uses one up",
       QStringLiteral(R"([{"i":0,"l":%1,"d":45310,"t":"100"},{"i":1,"l":%1,"d":45310,"t":"100","k":true},)"
                      R"({"i":2,"l":%1,"d":45310,"t":"100"}])").arg(loan),
       "0"},
      {"another day, another amount or another loan match nothing",
       QStringLiteral(R"([{"i":0,"l":%1,"d":45311,"t":"100"},{"i":1,"l":%1,"d":45310,"t":"100.01"},)"
                      R"({"i":2,"l":%2,"d":45310,"t":"100"},{"i":3,"l":%2,"d":45310,"t":"50"}])").arg(loan, other),
       "3"},
  };
  for (const Case& c : cases) EXPECT_EQ(matching(c.lines), c.matching) << c.what;
  const QString one = QStringLiteral(R"([{"i":0,"l":%1,"d":45310,"t":"100"}])").arg(loan);
  // Without the second argument this line would match at position 0. Leaving out its own receipt
  // means an altered receipt does not find its own lines as duplicates.
  EXPECT_EQ(matching(one, first), "") << "the receipt being altered is left out";
  // The boolean chooses the road: false cancels the receipt, true removes it.
  ASSERT_EQ(book.call("Stp_ColLoanReceiptCancel", {db::Value::integer(first), db::Value::boolean(false)}), 1);
  EXPECT_EQ(matching(one), "") << "a cancelled receipt holds no collection";
}

TEST_F(StoredCollectionTest, RemovingOrCancellingAReceiptReleasesItsImportKeysAndNoOthers) {
  const int removed = book.receipt({{loanSno, units(100)}});
  const int cancelled = book.receipt({{loanSno, units(100)}});
  const int kept = book.receipt({{otherLoan, units(100)}});
  ASSERT_NE(removed * cancelled * kept, 0) << book.lastError().toStdString();
  // Two keys name the same receipt, to show that a removal releases all of its keys and not just
  // one.
  key("R1", removed);
  key("R2", removed);
  key("C1", cancelled);
  key("K1", kept);
  // This key names no receipt and must outlast every step below.
  key("Z1", 0);
  ASSERT_EQ(book.call("Stp_ColLoanReceiptCancel", {db::Value::integer(removed), db::Value::boolean(true)}), 1)
      << book.lastError().toStdString();
  EXPECT_EQ(keys(), "C1,K1,Z1");
  ASSERT_EQ(book.call("Stp_ColLoanReceiptCancel", {db::Value::integer(cancelled), db::Value::boolean(false)}), 1)
      << book.lastError().toStdString();
  EXPECT_EQ(keys(), "K1,Z1");

  // A removal the accounts refuse leaves the keys with the receipt.
  book.exec("UPDATE AccLedger_Branch SET Mas_Sno = (SELECT Rcpt_VchSno FROM ColLoanReceipt_Master WHERE Mas_Sno = " +
            QString::number(kept) + ") WHERE Led_Sno = (SELECT Party_LedSno FROM ColPartyMaster WHERE Party_Sno = "
            "(SELECT Loan_PartySno FROM ColLoanPayment WHERE Loan_Sno = " + QString::number(otherLoan) + "))");
  // The answer is 0 here, where the two calls above gave 1. The release of the keys must stand or
  // fall with the removal, or K1 would be free for import while its receipt is still stored.
  EXPECT_EQ(book.call("Stp_ColLoanReceiptCancel", {db::Value::integer(kept), db::Value::boolean(true)}), 0);
  EXPECT_EQ(keys(), "K1,Z1");
}

}  // namespace

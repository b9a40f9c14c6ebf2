// The received amount and the last receipt day of each loan follow its receipt lines, under the
// balance check.
#include <functional>
#include <gtest/gtest.h>
#include "Command.h"
#include "loan_book.h"

namespace {

using collection_test::LoanBook;
using collection_test::LoanTerms;
using core::Money;

// The tests write receipt lines straight into the table as well as through the book, so the kept
// amounts are checked whichever way a line arrives.
class TriggerTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoanTerms terms;
    terms.partySno = book.party("Asha");
    first = book.loan(terms);   // total 1100
    second = book.loan(terms);  // total 1100
    // A receipt without lines gives the direct inserts a master row to hang on, while both loans
    // still start with nothing received.
    rcpt = book.receipt({});
    ASSERT_NE(first * second * rcpt, 0) << book.lastError().toStdString();
  }
  // Each loan's received amount against the sum of its lines.
  void expectInvariant() const {
    // The query counts the loans that disagree, so 0 means every loan agrees. The coalesce is
    // needed for a loan without lines: its sum is null, and a comparison with null would drop the
    // loan from the count instead of testing it against 0.
    EXPECT_EQ(book.intValue("SELECT count(*) FROM ColLoanPayment L WHERE L.Loan_RcptAmt <> "
                            "coalesce((SELECT sum(D.Rcpt_Amount) FROM ColLoanReceipt_Detail D "
                            "WHERE D.Loan_Sno = L.Loan_Sno), 0)"),
              0);
  }
  // This only builds the statement and leaves running it to the caller, as some tests expect it to
  // be refused. The amount goes in as text, so 100.01 reaches the database exactly as written.
  QString line(int loan, const char* amount) const {
    return QStringLiteral("INSERT INTO ColLoanReceipt_Detail (Mas_Sno, Loan_Sno, Rcpt_Amount) "
                          "VALUES (%1, %2, %3)")
        .arg(rcpt)
        .arg(loan)
        .arg(QLatin1String(amount));
  }
  LoanBook book;
  int first = 0, second = 0, rcpt = 0;
};

TEST_F(TriggerTest, InsertUpdateMoveAndDeleteKeepEachLoansReceivedAmount) {
  // The empty first step checks the state right after the insert. The fourth step moves the line
  // by adding 1 to the loan key, which counts on the second loan having the key right after the
  // first.
  const char* steps[] = {
      "", "UPDATE ColLoanReceipt_Detail SET Rcpt_Amount = 250",
      "UPDATE ColLoanReceipt_Detail SET Rcpt_RefNo = 'X', Rcpt_Default = 99, Rcpt_Less = 7",
      "UPDATE ColLoanReceipt_Detail SET Loan_Sno = Loan_Sno + 1",
      "DELETE FROM ColLoanReceipt_Detail"};
  book.exec(line(first, "100"));
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    if (*step) book.exec(step);
    expectInvariant();
  }
  EXPECT_EQ(book.receivedOn(first), Money());
  EXPECT_EQ(book.receivedOn(second), Money());
  // Loan_RcvdAmt is a different column from the Loan_RcptAmt that the invariant compares, and it
  // must still be zero for all loans after these steps.
  EXPECT_EQ(book.money("SELECT sum(Loan_RcvdAmt) FROM ColLoanPayment"), Money());
}

TEST_F(TriggerTest, AnUpdateIsHeldAgainstTheFinalAmountOnly) {
  book.exec(line(first, "1000"));
  // 1000 -> 1100 is the whole total: old and new are never counted together.
  book.exec("UPDATE ColLoanReceipt_Detail SET Rcpt_Amount = 1100");
  // Had the old 1000 still been counted beside the new 1100, the check would have seen 2100
  // against a total of 1100 and refused the update.
  EXPECT_EQ(book.receivedOn(first), Money::fromUnits(1100));
  expectInvariant();
}

TEST_F(TriggerTest, ALineBeyondTheTotalIsRefusedAndTheLoanIsUnchanged) {
  book.exec(line(first, "1000"));
  // Both statements end at 1100.01, one hundredth above the total: the insert by 1000 + 100.01,
  // the update by itself.
  for (const QString& statement :
       {line(first, "100.01"),
        QStringLiteral("UPDATE ColLoanReceipt_Detail SET Rcpt_Amount = 1100.01")}) {
    SCOPED_TRACE(statement.toStdString());
    // A separate command gives the test the failed result and its error text directly.
    db::Command command(book.cnn());
    EXPECT_EQ(command.executeStatement(statement, {}), nullptr);
    // The name of the constraint shows that the balance check on the loan made the refusal, and
    // not some other error in the statement.
    EXPECT_TRUE(command.SQLError().contains("ck_colloanpayment", Qt::CaseInsensitive))
        << command.SQLError().toStdString();
    // The loan must still stand at 1000 after the first refusal, as the second statement starts
    // from the same state.
    EXPECT_EQ(book.receivedOn(first), Money::fromUnits(1000));
    EXPECT_EQ(book.intValue("SELECT count(*) FROM ColLoanReceipt_Detail"), 1);
  }
}

// Every way a receipt's lines or day change moves each loan's kept last receipt day to the
// latest day of a receipt that still holds a line of it.
TEST_F(TriggerTest, EachLoansLastReceiptDayFollowsItsReceipts) {
  // Both days are packed into one number so that a single comparison covers them: 45320 and 45330
  // become 4532045330. This works while a day stays below 100000, and the LL is needed because the
  // product is too large for a 32-bit integer.
  const auto lastDays = [&] {
    return book.intValue("SELECT Loan_LastRcptDate FROM ColLoanPayment WHERE Loan_Sno = $1",
                         {db::Value::integer(first)}) * 100000LL +
           book.intValue("SELECT Loan_LastRcptDate FROM ColLoanPayment WHERE Loan_Sno = $1",
                         {db::Value::integer(second)});
  };
  // The latest day is worked out afresh from the lines and their receipts, with 0 for a loan that
  // has no line, and compared with the kept one.
  const auto expectKeptDaysAreTheLatest = [&] {
    EXPECT_EQ(book.intValue("SELECT count(*) FROM ColLoanPayment L WHERE L.Loan_LastRcptDate <> coalesce("
                            "(SELECT max(M.Rcpt_Date) FROM ColLoanReceipt_Detail D JOIN ColLoanReceipt_Master M "
                            "ON M.Mas_Sno = D.Mas_Sno WHERE D.Loan_Sno = L.Loan_Sno), 0)"),
              0);
  };
  const Money ten = Money::fromUnits(10);
  // The steps fill these two keys through their captured references and later steps use them, so
  // the steps must run in the order listed.
  int early = 0, late = 0;
  const struct {
    const char* step;
    // Each lambda has a type of its own; std::function lets them share one array.
    std::function<void()> change;
    // When the later receipt goes, the first loan falls back from 45320 to 45300, the day of the
    // third receipt. When the altered receipt moves to 45290, the second loan falls from 45330 to
    // 45300 for the same reason.
    long long firstAndSecond;  // first's day * 100000 + second's
  } steps[] = {
      {"a receipt of the first loan", [&] { early = book.receipt({{first, ten}}, 45310); }, 45310LL * 100000},
      {"a later one of both", [&] { late = book.receipt({{first, ten}, {second, ten}}, 45320); },
       45320LL * 100000 + 45320},
      {"an earlier receipt of both adds no later day",
       [&] { book.receipt({{first, ten}, {second, ten}}, 45300); }, 45320LL * 100000 + 45320},
      {"the first receipt altered: a later day, the second loan instead",
       [&] { book.receipt({{second, ten}}, 45330, early); }, 45320LL * 100000 + 45330},
      {"the later receipt removed",
       [&] { book.call("Stp_ColLoanReceiptCancel", {db::Value::integer(late), db::Value::boolean(true)}); },
       45300LL * 100000 + 45330},
      {"a receipt's day moved back",
       [&] { book.exec(QStringLiteral("UPDATE ColLoanReceipt_Master SET Rcpt_Date = 45290 WHERE Mas_Sno = %1").arg(early)); },
       45300LL * 100000 + 45300},
      {"a line moved to the other loan",
       [&] { book.exec("UPDATE ColLoanReceipt_Detail SET Loan_Sno = " + QString::number(first) +
                       " WHERE Loan_Sno = " + QString::number(second)); },
       45300LL * 100000},
      {"every line removed", [&] { book.exec("DELETE FROM ColLoanReceipt_Detail"); }, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.change();
    // The lambdas drop their results, so a failed step is noticed only here. The test stops at
    // once because each step builds on the one before.
    ASSERT_TRUE(book.lastError().isEmpty()) << book.lastError().toStdString();
    EXPECT_EQ(lastDays(), s.firstAndSecond);
    expectKeptDaysAreTheLatest();
    expectInvariant();
  }
}

// A loan whose only change is a receipt keeps its row version: a loan screen opened before it
// still saves.
TEST_F(TriggerTest, AReceiptLeavesItsLoansRowVersion) {
  const auto version = [&] {
    return book.intValue("SELECT Row_Version FROM ColLoanPayment WHERE Loan_Sno = $1", {db::Value::integer(first)});
  };
  const int before = version();
  const int sno = book.receipt({{first, Money::fromUnits(10)}}, 45320);
  ASSERT_NE(sno, 0) << book.lastError().toStdString();
  // The receipt and its removal each change the loan's kept amount and last day, so the version is
  // compared after two rounds of such changes.
  book.call("Stp_ColLoanReceiptCancel", {db::Value::integer(sno), db::Value::boolean(true)});
  EXPECT_EQ(version(), before);
}

}  // namespace

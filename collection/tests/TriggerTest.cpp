// The received amount of each loan follows its receipt lines, under the balance check.
#include <gtest/gtest.h>
#include "Command.h"
#include "loan_book.h"

namespace {

using collection_test::LoanBook;
using collection_test::LoanTerms;
using core::Money;

class TriggerTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoanTerms terms;
    terms.partySno = book.party("Asha");
    first = book.loan(terms);   // total 1100
    second = book.loan(terms);  // total 1100
    rcpt = book.receipt({});
    ASSERT_NE(first * second * rcpt, 0) << book.lastError().toStdString();
  }
  // Each loan's received amount against the sum of its lines.
  void expectInvariant() const {
    EXPECT_EQ(book.intValue("SELECT count(*) FROM ColLoanPayment L WHERE L.Loan_RcptAmt <> "
                            "coalesce((SELECT sum(D.Rcpt_Amount) FROM ColLoanReceipt_Detail D "
                            "WHERE D.Loan_Sno = L.Loan_Sno), 0)"),
              0);
  }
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
  EXPECT_EQ(book.money("SELECT sum(Loan_RcvdAmt) FROM ColLoanPayment"), Money());
}

TEST_F(TriggerTest, AnUpdateIsHeldAgainstTheFinalAmountOnly) {
  book.exec(line(first, "1000"));
  // 1000 -> 1100 is the whole total: old and new are never counted together.
  book.exec("UPDATE ColLoanReceipt_Detail SET Rcpt_Amount = 1100");
  EXPECT_EQ(book.receivedOn(first), Money::fromUnits(1100));
  expectInvariant();
}

TEST_F(TriggerTest, ALineBeyondTheTotalIsRefusedAndTheLoanIsUnchanged) {
  book.exec(line(first, "1000"));
  for (const QString& statement :
       {line(first, "100.01"),
        QStringLiteral("UPDATE ColLoanReceipt_Detail SET Rcpt_Amount = 1100.01")}) {
    SCOPED_TRACE(statement.toStdString());
    db::Command command(book.cnn());
    EXPECT_EQ(command.executeStatement(statement, {}), nullptr);
    EXPECT_TRUE(command.SQLError().contains("ck_colloanpayment", Qt::CaseInsensitive))
        << command.SQLError().toStdString();
    EXPECT_EQ(book.receivedOn(first), Money::fromUnits(1000));
    EXPECT_EQ(book.intValue("SELECT count(*) FROM ColLoanReceipt_Detail"), 1);
  }
}

}  // namespace

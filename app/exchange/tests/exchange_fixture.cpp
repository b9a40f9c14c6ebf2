/*
 * Extends the loan issue fixture with loans of an exact total, direct looks into the database and
 * the error log, and a guard that makes receipt imports throw after their commit. Loans are saved
 * through the base fixture; what that does not offer is changed by SQL afterwards.
 */
#include "exchange_fixture.h"
#include <QDate>
#include <QFile>
#include "program_folder.h"
#include "receipt_import.h"

namespace exchangetest {

StopAfterCommit::StopAfterCommit() {
  // The hook belongs to the class, not to one import, so it also reaches imports that a screen
  // creates. The destructor has to clear it, or later tests would stop too.
  exchange::ReceiptImport::setAfterCommitForTesting([] { throw StoppedAfterCommit(); });
}

StopAfterCommit::~StopAfterCommit() { exchange::ReceiptImport::setAfterCommitForTesting({}); }

void ExchangeFixture::SetUp() {
  LoanIssueFixture::SetUp();
  logIn(loanstest::MainBranch);
}

core::DayNumber ExchangeFixture::day(int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); }

int ExchangeFixture::loanOf(core::Money total, int entryType) {
  ++borrowers_;
  const int party = addBorrower(QStringLiteral("B%1").arg(borrowers_), QStringLiteral("Borrower %1").arg(borrowers_));
  loanstest::LoanTerms terms;
  terms.partySno = party;
  terms.entryType = entryType;
  terms.amount = total;
  // With no interest, the amount alone is the total asked for.
  terms.interest = core::Money();
  // Type 2 is an opening loan, so it is dated before the year that starts on 1 April 2024.
  if (entryType == 2) terms.date = day(2024, 3, 1);
  return saveLoan(terms);
}

int ExchangeFixture::openingLoanOf(core::Money total, const QString& serial) {
  const int loan = loanOf(total, 2);
  database_.query(QStringLiteral("UPDATE ColLoanPayment SET Loan_Serial = $1 WHERE Loan_Sno = $2"),
                  {db::Value::text(serial), db::Value::integer(loan)});
  return loan;
}

QString ExchangeFixture::serialOf(int loanSno) {
  return database_.value(QStringLiteral("SELECT Loan_Serial FROM ColLoanPayment WHERE Loan_Sno = $1"),
                         {db::Value::integer(loanSno)});
}

core::Money ExchangeFixture::money(const QString& sql, const db::Params& params) {
  // Text that is no number also gives zero.
  return core::Money::parseNumeric(database_.value(sql, params)).value_or(core::Money());
}

QStringList ExchangeFixture::errorLog() const {
  QFile log(basekit::programFolder() + QStringLiteral("/ErrList.Txt"));
  // A log that cannot be opened, as when none was written, counts as no lines.
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

void ExchangeFixture::receiptSeriesByHand() {
  // No branch is named, so each series of type 13 changes.
  database_.exec(QStringLiteral("UPDATE AccVchSeries_Table SET NumMethod = 1 WHERE VchType_Sno = 13"));
}

}  // namespace exchangetest

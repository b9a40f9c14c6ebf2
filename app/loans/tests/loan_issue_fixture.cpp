/*
 * Prepares a company in which loans can be issued and paid, passing the work to a CompanyBook
 * opened on the test database. The area, group and agent made at set-up are reused for each
 * borrower, loan and receipt, so tests state only what matters to them.
 */
#include "loan_issue_fixture.h"
#include <QDate>
#include <QFile>
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "program_folder.h"

namespace loanstest {

void LoanIssueFixture::SetUp() {
  MastersFixture::SetUp();
  book_ = std::make_unique<devtools::CompanyBook>(cnn());
  area_ = book_->addArea(MainBranch, QStringLiteral("Market"), 1, 3);
  group_ = book_->addGroup(QStringLiteral("WV"), QStringLiteral("Weavers"));
  agent_ = book_->addAgent(MainBranch, QStringLiteral("Ravi Agent"));
}

int LoanIssueFixture::addBorrower(const QString& id, const QString& name) {
  return book_->addParty(MainBranch, id, name, QStringLiteral("Temple Street"), area_, group_);
}

int LoanIssueFixture::saveLoan(LoanTerms terms) {
  // Zero stands for "no date given"; any other date is kept. The agent, by contrast, is always
  // replaced.
  if (terms.date == 0) terms.date = core::toDayNumber(QDate(2024, 4, 10));
  terms.agentSno = agent_;
  return book_->issueLoan(terms);
}

int LoanIssueFixture::receive(int loanSno, core::Money amount, core::DayNumber date) {
  auto receipt = devtools::newReceipt(book_->series(13, MainBranch), date, agent_);
  clsLoanLedger loan;
  // The loan is loaded only to find its party's ledger, which the receipt line needs.
  loan.Load(cnn(), loanSno);
  devtools::addReceiptLine(*receipt, loanSno, loan.Party()->Ledger()->LedSno(), amount);
  return book_->saveReceipt(*receipt);
}

QStringList LoanIssueFixture::errorLog() {
  QFile log(basekit::programFolder() + QStringLiteral("/ErrList.Txt"));
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

}  // namespace loanstest

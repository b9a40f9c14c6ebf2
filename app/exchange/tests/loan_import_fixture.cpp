/*
 * Fills a source company with parties, loans and receipts, next to the open company that an import
 * writes to. Data goes in through sourceBook_ in a fixed order: party, then loan, then receipt,
 * each needing the key of the one before.
 */
#include "loan_import_fixture.h"

#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"

namespace exchangetest {

void LoanImportFixture::SetUp() {
  MastersFixture::SetUp();
  // The books are made after the base SetUp, because the target book connects to the database
  // prepared there.
  sourceBook_ = std::make_unique<devtools::CompanyBook>(sourceCnn());
  targetBook_ = std::make_unique<devtools::CompanyBook>(cnn());
  sourceArea_ = sourceBook_->addArea(loanstest::MainBranch, QStringLiteral("Market"), 1, 3);
  sourceGroup_ = sourceBook_->addGroup(QStringLiteral("WV"), QStringLiteral("Weavers"));
  logIn(loanstest::MainBranch);
}

int LoanImportFixture::sourceParty(const QString& name, int area, int group, int branch) {
  // The name serves as ID and name and starts the address: "Arun" lives in "Arun Street".
  return sourceBook_->addParty(branch, name, name, name + QStringLiteral(" Street"), area != 0 ? area : sourceArea_,
                               group != 0 ? group : sourceGroup_);
}

int LoanImportFixture::sourceLoan(int party, core::DayNumber date, int amount, int interest, int branch) {
  devtools::LoanTerms terms;
  terms.partySno = party;
  terms.date = date;
  terms.amount = money(amount);
  terms.interest = money(interest);
  terms.branch = branch;
  return sourceBook_->issueLoan(terms);
}

void LoanImportFixture::sourceReceipt(int loan, int amount, core::DayNumber date) {
  clsLoanLedger loaded;
  // The loan is loaded only to find the borrower's ledger account, which the receipt line needs.
  loaded.Load(sourceCnn(), loan);
  // The branch is read from the loan, so a Town loan's receipt is numbered in Town's series.
  const int branch = source_.intValue(QStringLiteral("SELECT Loan_BranchSno FROM ColLoanPayment WHERE Loan_Sno = $1"),
                                      {db::Value::integer(loan)});
  auto receipt = devtools::newReceipt(sourceBook_->series(13, branch), date, 0);
  devtools::addReceiptLine(*receipt, loan, loaded.Party()->Ledger()->LedSno(), money(amount));
  sourceBook_->saveReceipt(*receipt);
}

QString LoanImportFixture::sourceSerial(int loan) {
  return source_.value(QStringLiteral("SELECT Loan_Serial FROM ColLoanPayment WHERE Loan_Sno = $1"),
                       {db::Value::integer(loan)});
}

}  // namespace exchangetest

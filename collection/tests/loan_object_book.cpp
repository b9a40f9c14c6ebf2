/*
 * Fills party and loan objects with the values a test needs, as the object-level counterpart of
 * the procedure calls in LoanBook. saveParty() saves at once and returns the result of Save, while
 * newLoan() returns an unsaved loan that the test can still change. A loan loads its party by
 * serial, so the party is saved first.
 */
#include "loan_object_book.h"

#include "clsAccArea.h"

namespace collection_test {

int ObjectBook::saveParty(const QString& name, int branch, const std::vector<int>& areas,
                          int groupSno) {
  clsPartyMaster party;
  const QString key = name.toUpper().remove(' ');
  party.setID(key);
  party.setmID(key);
  party.setBranchSno(branch);
  party.setUserSno(1);
  party.Group()->setSno(groupSno);
  clsLedger& ledger = *party.Ledger();
  ledger.setLedName(name);
  ledger.setLedMName(key);
  ledger.setLedPrintName(name);
  ledger.LedGroup()->setGrpSno(21);
  int type = 1;
  for (int areaSno : areas) {
    auto area = std::make_shared<clsAccArea>();
    area->setAreaSno(areaSno);
    // Built before the call because type++ sits among the arguments of Add, whose order of
    // evaluation is not fixed.
    const QString street = QStringLiteral("Street %1").arg(type);
    ledger.Contacts()->Add(0, type++, name, QString(), street, QString(), QString(), QString(),
                           QString(), QString(), QString(), 0, area, QString(), QString(),
                           QString(), QString(), QString(), QString(), QString(), QString(),
                           QString());
  }
  return party.Save(cnn(), 0);
}

std::shared_ptr<clsLoanLedger> ObjectBook::newLoan(int partySno, core::Money amount,
                                                   core::Money interest, core::Money docCharge) {
  auto loan = std::make_shared<clsLoanLedger>();
  loan->Party()->Load(cnn(), partySno);
  loan->setSeriesSno(loanSeries());
  loan->setLoanDate(45306);
  loan->setEntryType(EntryTypeEnum::eCre);
  loan->setLedgerType(LedgerTypeEnum::eNew);
  loan->setLoanType(LoanTypeEnum::eDaily);
  loan->setRemarks(QStringLiteral("Loan"));
  loan->setLoanAmt(amount);
  loan->setIntAmt(interest);
  // With amount 1000, interest 100 and charge 50, the total is 1100 and the net payable 950: the
  // charge lowers the payout, not the debt.
  loan->setTotalLoan(amount + interest);
  loan->setDocCharge(docCharge);
  loan->setNetPayable(amount - docCharge);
  loan->PaidBy()->setLedSno(2);
  loan->IntLedger()->setLedSno(1);
  loan->DocLedger()->setLedSno(1);
  // Ten dues of 110 match a total of 1100 only; they don't follow the amounts passed in.
  loan->setTotalDues(10);
  loan->setDueAmt(units(110));
  loan->setDueStartsOn(45307);
  loan->setDueMatureOn(45316);
  loan->setUserSno(1);
  return loan;
}

}  // namespace collection_test

/*
 * Turns a long argument list into one loan record and gives it to the inherited append, whose
 * result is returned. The values are passed on as they come: received and balance amounts are not
 * reconciled with the loan amount.
 */
#include "clsLoans.h"

namespace handlink {

std::shared_ptr<clsLoan> clsLoans::Add(
    const QString& Sno, const QString& Serial, const QString& Party_Sno, core::Money Limit,
    const QString& Loan_Type, const QString& Coin_Day, core::Money Loan_Amount,
    core::Money Loan_Interest, core::Money Loan_Document, core::Money Loan_DueAmt, int TotDue,
    int PaidDue, int PendDue, core::Money RcvdAmt, core::Money BalAmt, const QDateTime& Loan_Start,
    const QDateTime& Loan_Mature, const QString& Loan_Status, core::Money Loan_Default,
    core::Money Loan_less, const QString& sKey) {
  auto record = std::make_shared<clsLoan>();
  record->setSno(Sno);
  record->setSerial(Serial);
  record->setParty_Sno(Party_Sno);
  record->setLimit(Limit);
  record->setLoan_Type(Loan_Type);
  // The parameter is spelled Coin_Day, but it fills the field the record calls Coln_Day.
  record->setColn_Day(Coin_Day);
  record->setLoan_Amount(Loan_Amount);
  record->setLoan_Interest(Loan_Interest);
  record->setLoan_Document(Loan_Document);
  record->setLoan_DueAmt(Loan_DueAmt);
  record->setTotDue(TotDue);
  record->setPaidDue(PaidDue);
  record->setPendDue(PendDue);
  record->setRcvdAmt(RcvdAmt);
  record->setBalAmt(BalAmt);
  record->setLoan_Start(Loan_Start);
  record->setLoan_Mature(Loan_Mature);
  record->setLoan_Status(Loan_Status);
  // The default and less amounts come last in the argument list, after the dates and status, apart
  // from the other amounts.
  record->setLoan_Default(Loan_Default);
  record->setLoan_less(Loan_less);
  return append(record, sKey);
}

}  // namespace handlink

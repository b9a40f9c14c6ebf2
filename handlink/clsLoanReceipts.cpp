/*
 * Copies the values of one receipt into a new record and passes it to the inherited append with
 * the caller's key. No amount is worked out or compared here, so the balance must be final before
 * the call.
 */
#include "clsLoanReceipts.h"

namespace handlink {

std::shared_ptr<clsLoanReceipt> clsLoanReceipts::Add(
    const QString& BillNO, const QString& Loan_Sno, core::Money Rcpt_Amount,
    core::Money Rcpt_Default, core::Money Rcpt_less, core::Money Collected_Amt, core::Money Bal_Amt,
    qint16 Paid_Due, qint16 Pend_Due, const QDateTime& DateAndTime, const QString& User_Sno,
    const QString& sKey) {
  auto record = std::make_shared<clsLoanReceipt>();
  record->setBillNO(BillNO);
  record->setLoan_Sno(Loan_Sno);
  record->setRcpt_Amount(Rcpt_Amount);
  record->setRcpt_Default(Rcpt_Default);
  record->setRcpt_less(Rcpt_less);
  record->setCollected_Amt(Collected_Amt);
  // The argument Bal_Amt is read back from the record as Loan_bal.
  record->setLoan_bal(Bal_Amt);
  record->setPaid_Due(Paid_Due);
  record->setPend_Due(Pend_Due);
  record->setDateAndTime(DateAndTime);
  record->setUser_Sno(User_Sno);
  return append(record, sKey);
}

}  // namespace handlink

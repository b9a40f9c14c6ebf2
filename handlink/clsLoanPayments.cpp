/*
 * Creates loan records for the collection and guards the two due counts that are stored narrower
 * than they are passed. Add fills the record completely before append sees it, so a count that is
 * refused leaves the collection unchanged.
 */
#include "clsLoanPayments.h"
#include <limits>
#include <stdexcept>

namespace handlink {

void clsLoanPayment::setPaidDue(int value) {
  // Tested while the value is still an int, since the cast below would lose the excess: 40000 is
  // above 32767 and throws, where the bare cast would store -25536.
  if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
    throw std::overflow_error("PaidDue " + std::to_string(value) + " does not fit 16 bits");
  paidDue_ = static_cast<qint16>(value);
}

void clsLoanPayment::setPendDue(int value) {
  if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
    throw std::overflow_error("PendDue " + std::to_string(value) + " does not fit 16 bits");
  pendDue_ = static_cast<qint16>(value);
}

std::shared_ptr<clsLoanPayment> clsLoanPayments::Add(
    const QString& LoanNo, const QString& LoanSerial, const QString& Party_Sno,
    core::Money Loan_Limit, const QString& Loan_Type, const QString& Coln_Day,
    core::Money LoanAmount, core::Money Interest, core::Money Document, core::Money DueAmount,
    int TotDue, int PaidDue, int PendDue, core::Money RcvdAmt, core::Money BalAmt,
    const QDateTime& Loan_Start, const QDateTime& Loan_Mature, const QString& Status,
    const QString& User_Sno, const QDateTime& DateAndTime, const QString& sKey) {
  auto record = std::make_shared<clsLoanPayment>();
  record->setLoanNo(LoanNo);
  record->setLoanSerial(LoanSerial);
  record->setParty_Sno(Party_Sno);
  record->setLoan_Limit(Loan_Limit);
  record->setLoan_Type(Loan_Type);
  record->setColn_Day(Coln_Day);
  record->setLoan_Amount(LoanAmount);
  record->setInterest(Interest);
  record->setDocument(Document);
  record->setDueAmount(DueAmount);
  record->setTotDue(TotDue);
  // This call and the next can throw; the exception leaves Add before append, and the shared
  // pointer frees the half-filled record.
  record->setPaidDue(PaidDue);
  record->setPendDue(PendDue);
  record->setRcvdAmount(RcvdAmt);
  record->setBalAmount(BalAmt);
  record->setLoan_Start(Loan_Start);
  record->setLoan_Mature(Loan_Mature);
  record->setStatus(Status);
  record->setUser_Sno(User_Sno);
  record->setDateAndTime(DateAndTime);
  return append(record, sKey);
}

}  // namespace handlink

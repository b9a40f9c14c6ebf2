/*
 * Describes a loan by its texts, amounts, due counts and dates, and collects such loans under an
 * optional key. The fields don't influence one another: balance, received amount and due counts
 * are whatever the caller last set, with no arithmetic between them. Only the paid and pending
 * counts are checked on the way in, so filling a record can fail with an exception there.
 */
#pragma once
// A loan made on the machine, and its collection.
#include <QDateTime>
#include <QString>
#include <memory>
#include "Money.h"
#include "date_value.h"
#include "record_collection.h"

namespace handlink {

class clsLoanPayment {
 public:
  // The text getters return references into the record: they show later changes made by the setter
  // and must not be used once the record is gone.
  const QString& LoanNo() const { return loanNo_; }
  void setLoanNo(const QString& value) { loanNo_ = value; }
  const QString& LoanSerial() const { return loanSerial_; }
  void setLoanSerial(const QString& value) { loanSerial_ = value; }
  const QString& Party_Sno() const { return party_Sno_; }
  void setParty_Sno(const QString& value) { party_Sno_ = value; }
  core::Money Loan_Limit() const { return loan_Limit_; }
  void setLoan_Limit(core::Money value) { loan_Limit_ = value; }
  const QString& Loan_Type() const { return loan_Type_; }
  void setLoan_Type(const QString& value) { loan_Type_ = value; }
  const QString& Coln_Day() const { return coln_Day_; }
  void setColn_Day(const QString& value) { coln_Day_ = value; }
  core::Money Loan_Amount() const { return loan_Amount_; }
  void setLoan_Amount(core::Money value) { loan_Amount_ = value; }
  core::Money Interest() const { return interest_; }
  void setInterest(core::Money value) { interest_ = value; }
  core::Money Document() const { return document_; }
  void setDocument(core::Money value) { document_ = value; }
  core::Money DueAmount() const { return dueAmount_; }
  void setDueAmount(core::Money value) { dueAmount_ = value; }
  // Kept as a full int and stored unchecked, unlike the paid and pending counts, so a total of
  // 40000 is accepted here while the same number is refused by setPaidDue.
  int TotDue() const { return totDue_; }
  void setTotDue(int value) { totDue_ = value; }
  // Widened back to int, so callers can do arithmetic with it without caring about the narrower
  // storage.
  int PaidDue() const { return paidDue_; }
  // Held in 16 bits: a value outside them throws std::overflow_error.
  void setPaidDue(int value);
  int PendDue() const { return pendDue_; }
  // Held in 16 bits: a value outside them throws std::overflow_error.
  void setPendDue(int value);
  core::Money RcvdAmount() const { return rcvdAmount_; }
  void setRcvdAmount(core::Money value) { rcvdAmount_ = value; }
  core::Money BalAmount() const { return balAmount_; }
  void setBalAmount(core::Money value) { balAmount_ = value; }
  const QDateTime& Loan_Start() const { return loan_Start_; }
  void setLoan_Start(const QDateTime& value) { loan_Start_ = value; }
  const QDateTime& Loan_Mature() const { return loan_Mature_; }
  void setLoan_Mature(const QDateTime& value) { loan_Mature_ = value; }
  const QString& Status() const { return status_; }
  void setStatus(const QString& value) { status_ = value; }
  const QString& User_Sno() const { return user_Sno_; }
  void setUser_Sno(const QString& value) { user_Sno_ = value; }
  const QDateTime& DateAndTime() const { return dateAndTime_; }
  void setDateAndTime(const QDateTime& value) { dateAndTime_ = value; }

 private:
  QString loanNo_;
  QString loanSerial_;
  QString party_Sno_;
  core::Money loan_Limit_;
  QString loan_Type_;
  QString coln_Day_;
  core::Money loan_Amount_;
  core::Money interest_;
  core::Money document_;
  core::Money dueAmount_;
  int totDue_ = 0;
  // These two counts are written only through setters that check the range first; a new place that
  // assigns them directly would need the same test.
  qint16 paidDue_ = 0;
  qint16 pendDue_ = 0;
  core::Money rcvdAmount_;
  core::Money balAmount_;
  // The three times start at midnight on basekit's day zero, so an unset date is a day-zero value
  // and not a null QDateTime that a reader would have to test for.
  QDateTime loan_Start_ = basekit::timeOnDayZero(QTime(0, 0));
  QDateTime loan_Mature_ = basekit::timeOnDayZero(QTime(0, 0));
  QString status_;
  QString user_Sno_;
  QDateTime dateAndTime_ = basekit::timeOnDayZero(QTime(0, 0));
};

class clsLoanPayments : public basekit::RecordCollection<clsLoanPayment> {
 public:
  clsLoanPayments() : RecordCollection("machine loan") {}
  // Many neighbouring parameters share a type, so the compiler can't notice two swapped amounts or
  // texts; check a call against this order. Throws std::overflow_error when PaidDue or PendDue
  // lies outside -32768 to 32767.
  std::shared_ptr<clsLoanPayment> Add(
      const QString& LoanNo, const QString& LoanSerial, const QString& Party_Sno,
      core::Money Loan_Limit, const QString& Loan_Type, const QString& Coln_Day,
      core::Money LoanAmount, core::Money Interest, core::Money Document, core::Money DueAmount,
      int TotDue, int PaidDue, int PendDue, core::Money RcvdAmt, core::Money BalAmt,
      const QDateTime& Loan_Start, const QDateTime& Loan_Mature, const QString& Status,
      const QString& User_Sno, const QDateTime& DateAndTime, const QString& sKey = QString());
};

}  // namespace handlink

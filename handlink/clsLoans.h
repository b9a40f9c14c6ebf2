/*
 * Holds one loan as a set of plain values and keeps such loans in a RecordCollection. On the link,
 * ImportLoans has readLoans fill a new clsLoans from the machine's frames, and ExportLoans walks a
 * clsLoans and has loanRecord turn each loan into text. No setter checks or converts what it is
 * given, so a value that does not fit the machine's field comes to light only at export.
 */
#pragma once
// A live loan, and its collection.
#include <QDateTime>
#include <QString>
#include <memory>
#include "Money.h"
#include "date_value.h"
#include "record_collection.h"

namespace handlink {

// The figures do not follow one another: setPaidDue(5) on a loan with TotDue 12 leaves PendDue as
// it was, not at 7. Code that changes one figure must set those that depend on it.
class clsLoan {
 public:
  // The text and date getters return a reference into the loan, which shows later changes and dies
  // with the object; copy the value to keep it longer.
  const QString& Sno() const { return sno_; }
  void setSno(const QString& value) { sno_ = value; }
  const QString& Serial() const { return serial_; }
  void setSerial(const QString& value) { serial_ = value; }
  const QString& Party_Sno() const { return party_Sno_; }
  void setParty_Sno(const QString& value) { party_Sno_ = value; }
  core::Money Limit() const { return limit_; }
  void setLimit(core::Money value) { limit_ = value; }
  const QString& Loan_Type() const { return loan_Type_; }
  void setLoan_Type(const QString& value) { loan_Type_ = value; }
  const QString& Coln_Day() const { return coln_Day_; }
  void setColn_Day(const QString& value) { coln_Day_ = value; }
  core::Money Loan_Amount() const { return loan_Amount_; }
  void setLoan_Amount(core::Money value) { loan_Amount_ = value; }
  core::Money Loan_Interest() const { return loan_Interest_; }
  void setLoan_Interest(core::Money value) { loan_Interest_ = value; }
  core::Money Loan_Document() const { return loan_Document_; }
  void setLoan_Document(core::Money value) { loan_Document_ = value; }
  core::Money Loan_DueAmt() const { return loan_DueAmt_; }
  void setLoan_DueAmt(core::Money value) { loan_DueAmt_ = value; }
  int TotDue() const { return totDue_; }
  void setTotDue(int value) { totDue_ = value; }
  int PaidDue() const { return paidDue_; }
  void setPaidDue(int value) { paidDue_ = value; }
  int PendDue() const { return pendDue_; }
  void setPendDue(int value) { pendDue_ = value; }
  core::Money RcvdAmt() const { return rcvdAmt_; }
  void setRcvdAmt(core::Money value) { rcvdAmt_ = value; }
  core::Money BalAmt() const { return balAmt_; }
  void setBalAmt(core::Money value) { balAmt_ = value; }
  const QDateTime& Loan_Start() const { return loan_Start_; }
  void setLoan_Start(const QDateTime& value) { loan_Start_ = value; }
  const QDateTime& Loan_Mature() const { return loan_Mature_; }
  void setLoan_Mature(const QDateTime& value) { loan_Mature_ = value; }
  const QString& Loan_Status() const { return loan_Status_; }
  void setLoan_Status(const QString& value) { loan_Status_ = value; }
  core::Money Loan_Default() const { return loan_Default_; }
  void setLoan_Default(core::Money value) { loan_Default_ = value; }
  core::Money Loan_less() const { return loan_less_; }
  void setLoan_less(core::Money value) { loan_less_ = value; }

 private:
  QString sno_;
  QString serial_;
  QString party_Sno_;
  core::Money limit_;
  QString loan_Type_;
  QString coln_Day_;
  core::Money loan_Amount_;
  core::Money loan_Interest_;
  core::Money loan_Document_;
  core::Money loan_DueAmt_;
  // A plain int member has no value of its own until set, hence the explicit zeros.
  int totDue_ = 0;
  int paidDue_ = 0;
  int pendDue_ = 0;
  core::Money rcvdAmt_;
  core::Money balAmt_;
  // An unset date is midnight on day zero, not a default-built QDateTime, so compare with this
  // same call to recognise one.
  QDateTime loan_Start_ = basekit::timeOnDayZero(QTime(0, 0));
  QDateTime loan_Mature_ = basekit::timeOnDayZero(QTime(0, 0));
  QString loan_Status_;
  core::Money loan_Default_;
  core::Money loan_less_;
};

class clsLoans : public basekit::RecordCollection<clsLoan> {
 public:
  clsLoans() : RecordCollection("loan") {}
  // Arguments follow the order of the fields above. Neighbours often share a type, as the four
  // Money values from Loan_Amount on and the three counts do, so two swapped arguments still
  // compile.
  std::shared_ptr<clsLoan> Add(const QString& Sno, const QString& Serial, const QString& Party_Sno,
                               core::Money Limit, const QString& Loan_Type, const QString& Coin_Day,
                               core::Money Loan_Amount, core::Money Loan_Interest,
                               core::Money Loan_Document, core::Money Loan_DueAmt, int TotDue,
                               int PaidDue, int PendDue, core::Money RcvdAmt, core::Money BalAmt,
                               const QDateTime& Loan_Start, const QDateTime& Loan_Mature,
                               const QString& Loan_Status, core::Money Loan_Default,
                               core::Money Loan_less, const QString& sKey = QString());
};

}  // namespace handlink

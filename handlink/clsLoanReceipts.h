/*
 * Keeps what was taken in one receipt, together with the loan's balance and due counts, and
 * collects such receipts under an optional key. The loan is named by its serial text alone, with
 * no pointer to a loan record, so finding the loan is left to the code that reads the receipt.
 */
#pragma once
// A receipt taken on the machine, and its collection.
#include <QDateTime>
#include <QString>
#include <memory>
#include "Money.h"
#include "date_value.h"
#include "record_collection.h"

namespace handlink {

class clsLoanReceipt {
 public:
  const QString& BillNO() const { return billNO_; }
  void setBillNO(const QString& value) { billNO_ = value; }
  const QString& Loan_Sno() const { return loan_Sno_; }
  void setLoan_Sno(const QString& value) { loan_Sno_ = value; }
  core::Money Rcpt_Amount() const { return rcpt_Amount_; }
  void setRcpt_Amount(core::Money value) { rcpt_Amount_ = value; }
  core::Money Rcpt_Default() const { return rcpt_Default_; }
  void setRcpt_Default(core::Money value) { rcpt_Default_ = value; }
  core::Money Rcpt_less() const { return rcpt_less_; }
  void setRcpt_less(core::Money value) { rcpt_less_ = value; }
  core::Money Collected_Amt() const { return collected_Amt_; }
  void setCollected_Amt(core::Money value) { collected_Amt_ = value; }
  core::Money Loan_bal() const { return loan_bal_; }
  void setLoan_bal(core::Money value) { loan_bal_ = value; }
  // The due counts are qint16 in the interface too, so there is no range test as in
  // clsLoanPayment: a caller holding an int has to make sure it fits before passing it.
  qint16 Paid_Due() const { return paid_Due_; }
  void setPaid_Due(qint16 value) { paid_Due_ = value; }
  qint16 Pend_Due() const { return pend_Due_; }
  void setPend_Due(qint16 value) { pend_Due_ = value; }
  const QDateTime& DateAndTime() const { return dateAndTime_; }
  void setDateAndTime(const QDateTime& value) { dateAndTime_ = value; }
  const QString& User_Sno() const { return user_Sno_; }
  void setUser_Sno(const QString& value) { user_Sno_ = value; }

 private:
  QString billNO_;
  QString loan_Sno_;
  core::Money rcpt_Amount_;
  core::Money rcpt_Default_;
  core::Money rcpt_less_;
  core::Money collected_Amt_;
  core::Money loan_bal_;
  qint16 paid_Due_ = 0;
  qint16 pend_Due_ = 0;
  // Midnight on basekit's day zero until setDateAndTime is called.
  QDateTime dateAndTime_ = basekit::timeOnDayZero(QTime(0, 0));
  QString user_Sno_;
};

class clsLoanReceipts : public basekit::RecordCollection<clsLoanReceipt> {
 public:
  clsLoanReceipts() : RecordCollection("machine receipt") {}
  // Five amounts follow one another, then two counts, and a swap among either compiles silently.
  // The order is amount, default, less, collected, balance, then paid before pending.
  std::shared_ptr<clsLoanReceipt> Add(const QString& BillNO, const QString& Loan_Sno,
                                      core::Money Rcpt_Amount, core::Money Rcpt_Default,
                                      core::Money Rcpt_less, core::Money Collected_Amt,
                                      core::Money Bal_Amt, qint16 Paid_Due, qint16 Pend_Due,
                                      const QDateTime& DateAndTime, const QString& User_Sno,
                                      const QString& sKey = QString());
};

}  // namespace handlink

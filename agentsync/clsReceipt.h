/*
 * Holds the fields of one receipt after colReceipts::Add has converted them: amounts as Money,
 * dates as QDateTime, codes as enums, the rest as text. Add fills the object before appending it,
 * so a receipt it puts in the collection has had each field set. The setters themselves check
 * nothing.
 */
#pragma once
// One collection taken on the device, as its day file line gave it.
#include <QDateTime>
#include <QString>
#include "AgentsyncEnums.h"
#include "Money.h"

namespace agentsync {

class clsReceipt {
public:
  const QString& AccountType() const { return accountType_; }
  void setAccountType(const QString& value) { accountType_ = value; }
  const QString& ReceiptNumber() const { return receiptNumber_; }
  void setReceiptNumber(const QString& value) { receiptNumber_ = value; }
  const QString& AccountNumber() const { return accountNumber_; }
  void setAccountNumber(const QString& value) { accountNumber_ = value; }
  core::Money CollectedAmount() const { return collectedAmount_; }
  void setCollectedAmount(core::Money value) { collectedAmount_ = value; }
  core::Money PenaltyAmt() const { return penaltyAmt_; }
  void setPenaltyAmt(core::Money value) { penaltyAmt_ = value; }
  core::Money DocumentCharge() const { return documentCharge_; }
  void setDocumentCharge(core::Money value) { documentCharge_ = value; }
  core::Money PSAmt() const { return psAmt_; }
  void setPSAmt(core::Money value) { psAmt_ = value; }
  core::Money EntranceFee() const { return entranceFee_; }
  void setEntranceFee(core::Money value) { entranceFee_ = value; }
  const QDateTime& CollectionDate() const { return collectionDate_; }
  void setCollectionDate(const QDateTime& value) { collectionDate_ = value; }
  const QDateTime& CollectionTime() const { return collectionTime_; }
  void setCollectionTime(const QDateTime& value) { collectionTime_ = value; }
  StatusEnum Status() const { return status_; }
  void setStatus(StatusEnum value) { status_ = value; }
  PayModeEnum ModeOfPay() const { return modeOfPay_; }
  void setModeOfPay(PayModeEnum value) { modeOfPay_ = value; }
  const QString& ChequeNumber() const { return chequeNumber_; }
  void setChequeNumber(const QString& value) { chequeNumber_ = value; }
  const QString& ChequeDate() const { return chequeDate_; }
  void setChequeDate(const QString& value) { chequeDate_ = value; }
  const QString& BankName() const { return bankName_; }
  void setBankName(const QString& value) { bankName_ = value; }
  const QString& RemarkValue() const { return remarkValue_; }
  void setRemarkValue(const QString& value) { remarkValue_ = value; }
  const QString& AgentCode() const { return agentCode_; }
  void setAgentCode(const QString& value) { agentCode_ = value; }

private:
  QString accountType_;
  QString receiptNumber_;
  QString accountNumber_;
  core::Money collectedAmount_;
  core::Money penaltyAmt_;
  core::Money documentCharge_;
  core::Money psAmt_;
  core::Money entranceFee_;
  // May carry a time of its own when the field has one after the date; otherwise it is midnight.
  QDateTime collectionDate_;
  // Only the time of day counts here: the field holds no date, so readTime puts it on day zero.
  // Take the day from collectionDate_.
  QDateTime collectionTime_;
  // A code other than "Y" ends up as c, so c does not prove that the line said "C".
  StatusEnum status_ = c;
  // CH likewise also stands for a code that was not recognised.
  PayModeEnum modeOfPay_ = CH;
  QString chequeNumber_;
  // Stays as the device wrote it and is not parsed, so an empty or odd text here does not refuse
  // the line.
  QString chequeDate_;
  QString bankName_;
  QString remarkValue_;
  QString agentCode_;
};

}  // namespace agentsync

/*
 * Carries one account from colMasters::Add, which fills it, to colMasters::Save, which writes it
 * as a line of master.mst. The setters take values as given; texts are adapted or refused only on
 * saving.
 */
#pragma once
// One account the agents collect on, as the device shows it.
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include "Money.h"

namespace agentsync {

class clsMaster {
public:
  const QString& AccountType() const { return accountType_; }
  void setAccountType(const QString& value) { accountType_ = value; }
  const QString& AccountNumber() const { return accountNumber_; }
  void setAccountNumber(const QString& value) { accountNumber_ = value; }
  const QString& CreditorName() const { return creditorName_; }
  void setCreditorName(const QString& value) { creditorName_ = value; }
  const QString& Address1() const { return address1_; }
  void setAddress1(const QString& value) { address1_ = value; }
  const QString& Address2() const { return address2_; }
  void setAddress2(const QString& value) { address2_ = value; }
  const QString& Branch() const { return branch_; }
  void setBranch(const QString& value) { branch_ = value; }
  core::Money PaidAmount() const { return paidAmount_; }
  void setPaidAmount(core::Money value) { paidAmount_ = value; }
  core::Money OpeningBalance() const { return openingBalance_; }
  void setOpeningBalance(core::Money value) { openingBalance_ = value; }
  core::Money LastPaymentAmount() const { return lastPaymentAmount_; }
  void setLastPaymentAmount(core::Money value) { lastPaymentAmount_ = value; }
  const QDateTime& LastCollectionDate() const { return lastCollectionDate_; }
  void setLastCollectionDate(const QDateTime& value) { lastCollectionDate_ = value; }
  quint8 AccTypeFlag() const { return accTypeFlag_; }
  void setAccTypeFlag(quint8 value) { accTypeFlag_ = value; }

private:
  QString accountType_;
  // Save refuses this one instead of adapting it: dropping the comma of "12,07" would make it
  // 1207, another account.
  QString accountNumber_;
  QString creditorName_;
  QString address1_;
  QString address2_;
  QString branch_;
  core::Money paidAmount_;
  core::Money openingBalance_;
  core::Money lastPaymentAmount_;
  // Written with its time only when that is not midnight; a value never set gives an empty field.
  QDateTime lastCollectionDate_;
  // Needs its own start value, as a plain integer has none; saved as a number from 0 to 255.
  quint8 accTypeFlag_ = 0;
};

}  // namespace agentsync

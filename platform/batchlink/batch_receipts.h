#pragma once
// Receipts taken on the second hand-held model, and their list.
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <memory>
#include "Money.h"
#include "date_value.h"
#include "record_collection.h"

class clsBatchReceipt {
 public:
  QString BillPrefix;
  QString BillNumber;
  QString ExtraText1;
  qint32 AgentNumber = 0;  // the agent's ledger number the user record carried
  qint32 ExtraNumber2 = 0;
  QDateTime ReceiptTime = basekit::timeOnDayZero(QTime(0, 0));
  QString ExtraText2;
  core::Money ExtraValue1;
  core::Money ExtraValue2;
  core::Money CollectedAmount;
  core::Money DefaultAmount;
  core::Money LessAmount;
  core::Money ExtraValue3;
  core::Money ExtraValue4;
  qint32 ExtraNumber1 = 0;
  QString LoanKey;  // the loan key as the machine holds it, text

  friend bool operator==(const clsBatchReceipt&, const clsBatchReceipt&) = default;
};

class clsBatchReceipts : public basekit::RecordCollection<clsBatchReceipt> {
 public:
  clsBatchReceipts() : RecordCollection("machine receipt") {}
  std::shared_ptr<clsBatchReceipt> Add(const QString& BillPrefix, const QString& BillNumber,
                                       const QString& ExtraText1, qint32 AgentNumber,
                                       qint32 ExtraNumber2, const QDateTime& ReceiptTime,
                                       const QString& ExtraText2, core::Money ExtraValue1,
                                       core::Money ExtraValue2, core::Money CollectedAmount,
                                       core::Money DefaultAmount, core::Money LessAmount,
                                       core::Money ExtraValue3, core::Money ExtraValue4,
                                       qint32 ExtraNumber1, const QString& LoanKey,
                                       const QString& sKey = QString());
  // Appends a copy of the receipt (what the machine handed over).
  std::shared_ptr<clsBatchReceipt> AddCopy(const clsBatchReceipt& receipt,
                                           const QString& sKey = QString());
};

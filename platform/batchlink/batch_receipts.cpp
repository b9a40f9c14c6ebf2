/*
 * Puts receipts into their list, from single values or from a finished receipt, with both ways
 * ending in the same append.
 */
#include "batch_receipts.h"

// ExtraNumber2 comes early and ExtraNumber1 near the end; both are qint32, so a swap compiles
// unnoticed.
std::shared_ptr<clsBatchReceipt> clsBatchReceipts::Add(
    const QString& BillPrefix, const QString& BillNumber, const QString& ExtraText1,
    qint32 AgentNumber, qint32 ExtraNumber2, const QDateTime& ReceiptTime,
    const QString& ExtraText2, core::Money ExtraValue1, core::Money ExtraValue2,
    core::Money CollectedAmount, core::Money DefaultAmount, core::Money LessAmount,
    core::Money ExtraValue3, core::Money ExtraValue4, qint32 ExtraNumber1, const QString& LoanKey,
    const QString& sKey) {
  clsBatchReceipt receipt;
  receipt.BillPrefix = BillPrefix;
  receipt.BillNumber = BillNumber;
  receipt.ExtraText1 = ExtraText1;
  receipt.AgentNumber = AgentNumber;
  receipt.ExtraNumber2 = ExtraNumber2;
  receipt.ReceiptTime = ReceiptTime;
  receipt.ExtraText2 = ExtraText2;
  receipt.ExtraValue1 = ExtraValue1;
  receipt.ExtraValue2 = ExtraValue2;
  receipt.CollectedAmount = CollectedAmount;
  receipt.DefaultAmount = DefaultAmount;
  receipt.LessAmount = LessAmount;
  receipt.ExtraValue3 = ExtraValue3;
  receipt.ExtraValue4 = ExtraValue4;
  receipt.ExtraNumber1 = ExtraNumber1;
  receipt.LoanKey = LoanKey;
  return AddCopy(receipt, sKey);
}

// The list gets an object of its own, so the argument may change or go out of scope afterwards, as
// Add's local receipt does.
std::shared_ptr<clsBatchReceipt> clsBatchReceipts::AddCopy(const clsBatchReceipt& receipt,
                                                           const QString& sKey) {
  return append(std::make_shared<clsBatchReceipt>(receipt), sKey);
}

/*
 * Keeps bills in the order they were added and answers two look-ups: open bills from the server,
 * and the fixed list of reference types, which needs no connection. Bills are held by shared
 * pointer, so a change made through the pointer that Add returns shows in the list.
 */
#include "clsBills.h"

#include "engine_call.h"

// Some parameters land under other names: adjNo becomes RefType, refSno becomes BillRefNo and
// rowText becomes KeyText. Credit comes before debit.
std::shared_ptr<clsBill> clsBills::Add(int ledSno, int rowNo, core::DayNumber billDate, int adjNo,
                                       const QString& refName, const QString& refMName,
                                       int dueDays, core::Money credit, core::Money debit,
                                       int refSno, const QString& rowText) {
  auto bill = std::make_shared<clsBill>();
  bill->setLedSno(ledSno);
  bill->setRowNo(rowNo);
  bill->setBillDate(billDate);
  bill->setRefType(adjNo);
  bill->setRefName(refName);
  bill->setRefMName(refMName);
  bill->setDueDays(dueDays);
  bill->setCrAmount(credit);
  bill->setDrAmount(debit);
  bill->setBillRefNo(refSno);
  bill->setKeyText(rowText);
  items_.push_back(bill);
  return bill;
}

std::shared_ptr<clsBill> clsBills::Item(int index) const {
  // An empty list has Count 0, so every index gives null; with three bills, index 3 reads
  // items_[2].
  if (index < 1 || index > Count()) return nullptr;
  return items_[static_cast<size_t>(index - 1)];
}

std::unique_ptr<db::Recordset> clsBills::OpenBills(const QString& cnn, int ledger,
                                                   core::DayNumber date, int alterSno, int book) {
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccBillsOpenBills"),
                                  {db::Value::integer(ledger), db::Value::day(date),
                                   db::Value::integer(alterSno), db::Value::integer(book)},
                                  errorText_);
}

std::unique_ptr<db::Recordset> clsBills::RefTypes() {
  auto rows = std::make_unique<db::Recordset>(std::vector<db::FieldInfo>{
      {QStringLiteral("RefType_mName"), db::FieldType::Text},
      {QStringLiteral("RefType_Name"), db::FieldType::Text},
      {QStringLiteral("RefType_Sno"), db::FieldType::Int}});
  const QStringList words = {QStringLiteral("On Account"), QStringLiteral("New Ref"),
                             QStringLiteral("Agst Ref")};
  // The position in words is the code, so the order must stay: New Ref gets the key NEWREF and
  // code 1.
  for (int code = 0; code < words.size(); ++code) {
    QString key = words[code].toUpper();
    key.remove(QLatin1Char(' '));
    rows->appendRow({key, words[code], code});
  }
  rows->MoveFirst();
  return rows;
}

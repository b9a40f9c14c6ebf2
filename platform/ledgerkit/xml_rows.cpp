/*
 * Builds the ROOT and ROW text from rows collected as name and value pairs, and turns a bill into
 * such a row.
 */
#include "xml_rows.h"
#include "clsBill.h"

#include <QXmlStreamWriter>

namespace ledgerkit {

QString XmlRows::text() const {
  if (rows_.empty()) return {};
  QString out;
  QXmlStreamWriter writer(&out);
  writer.writeStartElement(QStringLiteral("ROOT"));
  for (const Row& row : rows_) {
    writer.writeStartElement(QStringLiteral("ROW"));
    // The writer escapes the value, so a bill name holding & or a quote stays readable; attributes
    // keep the order of the row's pairs.
    for (const auto& [name, value] : row) writer.writeAttribute(name, value);
    writer.writeEndElement();
  }
  writer.writeEndElement();
  return out;
}

// The caller passes the RowNo of the voucher line the bill belongs to, which ties the two texts
// together. Zero amounts and empty names are written too.
XmlRows::Row billRow(int rowNo, int ledSno, const clsBill& bill) {
  return {{QStringLiteral("RowNo"), QString::number(rowNo)},
          {QStringLiteral("LedSno"), QString::number(ledSno)},
          {QStringLiteral("BillDate"), QString::number(bill.BillDate())},
          {QStringLiteral("AdjNo"), QString::number(bill.RefType())},
          {QStringLiteral("RefName"), bill.RefName()},
          {QStringLiteral("RefMName"), bill.RefMName()},
          {QStringLiteral("DueDays"), QString::number(bill.DueDays())},
          {QStringLiteral("Credit"), amountText(bill.CrAmount())},
          {QStringLiteral("Debit"), amountText(bill.DrAmount())},
          {QStringLiteral("RefSno"), QString::number(bill.BillRefNo())},
          {QStringLiteral("KeyText"), bill.KeyText()}};
}

}  // namespace ledgerkit

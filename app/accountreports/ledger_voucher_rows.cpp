#include "ledger_voucher_rows.h"
#include "Recordset.h"
#include "field_columns.h"

namespace accountreports {
namespace {

struct VoucherRow {
  QString vchType, masSno, refNo, typeName, vchNo, remarks, particular, ledName;
  int mas = 0;
  core::DayNumber date = 0;
  int totalRow = 0, rowOrd = 0;
  core::Money debit, credit;
};

enum Field { MasSno, VchType, RefNo, TypeName, VchNo, Remarks, Particular, LedName, VchDate, TotalRow, RowOrd,
             Debit, Credit };

VoucherRow readRow(const FieldColumns& f) {
  VoucherRow v;
  v.mas = f[MasSno].toInt();
  v.masSno = QString::number(v.mas);
  v.vchType = f[VchType].toText();
  v.refNo = f[RefNo].toText();
  v.typeName = f[TypeName].toText();
  v.vchNo = f[VchNo].toText();
  v.remarks = f[Remarks].toText();
  v.particular = f[Particular].toText();
  v.ledName = f[LedName].toText();
  v.date = f[VchDate].toDay();
  v.totalRow = f[TotalRow].toInt();
  v.rowOrd = f[RowOrd].toInt();
  v.debit = f[Debit].toMoney();
  v.credit = f[Credit].toMoney();
  return v;
}

ReportRow keyed(const VoucherRow& v) {
  ReportRow row(LedgerVoucherCols);
  row.cells[0] = v.vchType;
  row.cells[1] = v.masSno;
  row.cells[2] = v.refNo;
  return row;
}

ReportRow remarksRow(const VoucherRow& v) {
  ReportRow row = keyed(v);
  row.cells[5] = QStringLiteral("    ") + v.remarks.trimmed();
  CellLook look;
  look.col = 5;
  look.italic = true;
  look.color = Blue;
  row.looks.push_back(look);
  return row;
}

ReportRow amountLine(const QString& caption, core::Money debit, core::Money credit, const AmountLook& look) {
  ReportRow row(LedgerVoucherCols);
  row.cells[5] = caption;
  row.cells[8] = debit.isZero() ? QString() : amountText(debit, look);
  row.cells[9] = credit.isZero() ? QString() : amountText(credit, look);
  row.bold({5, 8, 9});
  return row;
}

}  // namespace

LedgerVoucherRows ledgerVoucherRows(db::Recordset& vouchers, core::Money opening, const AmountLook& look) {
  LedgerVoucherRows out;
  core::Money debits, credits;
  int previous = 0, counter = 0;
  const FieldColumns fields(vouchers, {"Mas_Sno", "VchType_Sno", "Ref_No", "VchType_Name", "Vch_No", "Vch_Remarks",
                                       "Particular", "Led_Name", "Vch_Date", "TotalRow", "RowOrd", "Debit", "Credit"});
  for (vouchers.MoveFirst(); !vouchers.Eof(); vouchers.MoveNext()) {
    VoucherRow v;
    try {
      v = readRow(fields);
    } catch (const std::exception& error) {
      if (out.fault.isEmpty()) out.fault = QString::fromUtf8(error.what());
      continue;
    }
    QString dateText;
    if (v.mas != previous) {
      counter = 0;
      dateText = dayText(v.date);
    }
    previous = v.mas;
    const bool voucherLine = v.rowOrd == 0;
    if (voucherLine) {
      // The ledger's side: its debit when it has one, else its credit.
      const core::Money debit = v.debit.isZero() ? core::Money() : v.debit;
      const core::Money credit = v.debit.isZero() ? v.credit : core::Money();
      ReportRow row = keyed(v);
      row.cells[4] = dateText;
      row.cells[5] = v.totalRow > 2 ? QStringLiteral("(as per details)") : v.particular;
      row.cells[6] = v.typeName;
      row.cells[7] = v.vchNo;
      row.cells[8] = debit.isZero() ? QString() : amountText(debit, look);
      row.cells[9] = credit.isZero() ? QString() : amountText(credit, look);
      out.rows.push_back(row);
      ++out.vouchers;
      debits += debit.roundHalfEven(2);
      credits += credit.roundHalfEven(2);
    } else if (v.totalRow > 2) {
      ReportRow row = keyed(v);
      row.cells[5] = QStringLiteral("    ") + v.ledName + QStringLiteral(" - ") +
                     (v.credit.isZero() ? amountText(v.debit, look) + QStringLiteral(" Dr")
                                        : amountText(v.credit, look) + QStringLiteral(" Cr"));
      out.rows.push_back(row);
    }
    if (v.totalRow > 2) {
      ++counter;
      if (counter == v.totalRow && !v.remarks.trimmed().isEmpty()) out.rows.push_back(remarksRow(v));
    } else if (!voucherLine && !v.remarks.trimmed().isEmpty()) {
      out.rows.push_back(remarksRow(v));
    }
  }
  if (!opening.isZero()) {
    out.rows.push_back(amountLine(QStringLiteral("Opening Balance "), opening.isNegative() ? opening.abs() : core::Money(),
                                  opening.isNegative() ? core::Money() : opening, look));
  }
  out.rows.push_back(amountLine(QStringLiteral("Current Total"), debits, credits, look));
  (opening.isNegative() ? debits : credits) += opening.abs();
  out.closing = credits - debits;
  ReportRow closing = amountLine(QStringLiteral("Closing Balance"), {}, {}, look);
  (out.closing.isNegative() ? closing.cells[8] : closing.cells[9]) = amountText(out.closing.abs(), look);
  out.rows.push_back(closing);
  return out;
}

}  // namespace accountreports

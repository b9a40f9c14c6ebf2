#include "voucher_register_rows.h"
#include "Recordset.h"
#include "clsUtility.h"
#include "field_columns.h"

namespace vouchers {

using core::Money;

namespace {
constexpr int Cells = 15;

QString amountCell(Money amount) { return amount.isZero() ? QString() : amount.toText2(); }

// The cells given, then empty ones up to Cells, joined by TABs.
QString joined(std::initializer_list<QStringView> cells) {
  qsizetype size = Cells - 1;
  for (QStringView cell : cells) size += cell.size();
  QString row;
  row.reserve(size);
  auto cell = cells.begin();
  for (int i = 0; i < Cells; ++i) {
    if (i > 0) row += u'\t';
    if (cell != cells.end()) row += *cell++;
  }
  return row;
}
}  // namespace

int originOf(const QString& boxText) {
  if (boxText == QStringLiteral("Direct")) return 1;
  if (boxText == QStringLiteral("Posted")) return 2;
  return 0;
}

QString cancelFilterOf(const QString& boxText) {
  if (boxText == QStringLiteral("Cancel")) return QStringLiteral("Vch_Cancel = 1");
  if (boxText == QStringLiteral("Not Cancel")) return QStringLiteral("Vch_Cancel = 0");
  return {};
}

QString narrationRow(const QString& narration) {
  return joined({{}, {}, {}, {}, QString(QStringLiteral("  ") + narration)});
}

QString countText(int count) { return QStringLiteral("Total Vouchers: ") + QString::number(count); }

RegisterRows buildRegisterRows(db::Recordset& lines) {
  enum Field { MasSno, Debit, Credit, VchType, RefNo, Cancel, VchDate, LedName, ShortName, VchNo, IndRemarks,
               CRemarks, UserName, UserSno, Remarks };
  const accountreports::FieldColumns field(lines, {"Mas_Sno", "Debit", "Credit", "VchType_Sno", "Ref_No", "Vch_Cancel",
                                                   "Vch_Date", "Led_Name", "Short_Name", "Vch_No", "IndRemarks",
                                                   "Vch_CRemarks", "User_Name", "User_Sno", "Vch_Remarks"});
  const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
  RegisterRows out;
  int previous = 0;
  QString narration;
  core::DayNumber day = 0;
  QString dayText;  // the date's text, made once per date
  for (lines.MoveFirst(); !lines.Eof(); lines.MoveNext()) {
    const int masSno = field[MasSno].toInt();
    const Money debit = field[Debit].toMoney();
    const Money credit = field[Credit].toMoney();
    const QString type = field[VchType].toText();
    const QString number = QString::number(masSno);
    const QString ref = field[RefNo].toText();
    const bool cancelled = field[Cancel].toBool();
    const QString& cancelText = cancelled ? one : zero;
    const QString ledger = field[LedName].toText();
    const QString debitText = amountCell(debit), creditText = amountCell(credit);
    const QString remark = field[IndRemarks].toText();
    const QString user = field[UserSno].toText();
    if (masSno != previous) {
      if (previous != 0) {
        out.rows << (narration.isEmpty() ? joined({}) : narrationRow(narration));
        if (!narration.isEmpty()) out.narrationRows.push_back(static_cast<int>(out.rows.size()));
      }
      previous = masSno;
      ++out.count;
      if (const core::DayNumber date = field[VchDate].toDay(); date != day || dayText.isEmpty()) {
        day = date;
        dayText = clsUtility::DateToText(date);
      }
      out.rows << joined({type, number, ref, dayText, ledger, field[ShortName].toText(), field[VchNo].toText(),
                          debitText, creditText, remark, cancelText, field[CRemarks].toText(),
                          field[UserName].toText(), user});
    } else {
      out.rows << joined({type, number, ref, {}, ledger, {}, {}, debitText, creditText, remark, cancelText, {}, {},
                          user});
    }
    out.debit += debit.roundHalfAway(2);
    out.credit += credit.roundHalfAway(2);
    narration = field[Remarks].toText();
    if (cancelled) out.cancelledRows.push_back(static_cast<int>(out.rows.size()));
  }
  if (!narration.isEmpty()) {
    out.rows << narrationRow(narration);
    out.narrationRows.push_back(static_cast<int>(out.rows.size()));
  }
  if (out.rows.isEmpty()) out.rows << joined({});
  return out;
}

}  // namespace vouchers

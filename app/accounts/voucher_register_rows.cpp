#include "voucher_register_rows.h"
#include "Recordset.h"
#include "clsUtility.h"

namespace vouchers {

using core::Money;

namespace {
constexpr int Cells = 15;

QString amountCell(Money amount) { return amount.isZero() ? QString() : amount.toText2(); }

QString joined(const QStringList& cells) {
  QStringList all = cells;
  while (all.size() < Cells) all << QString();
  return all.join('\t');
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
  return joined({QString(), QString(), QString(), QString(), QStringLiteral("  ") + narration});
}

QString countText(int count) { return QStringLiteral("Total Vouchers: ") + QString::number(count); }

RegisterRows buildRegisterRows(db::Recordset& lines) {
  RegisterRows out;
  int previous = 0;
  QString narration;
  const auto field = [&lines](const char* name) { return lines.Fields(name); };
  for (lines.MoveFirst(); !lines.Eof(); lines.MoveNext()) {
    const int masSno = field("Mas_Sno").toInt();
    const Money debit = field("Debit").toMoney();
    const Money credit = field("Credit").toMoney();
    const QString type = field("VchType_Sno").toText();
    const QString ref = field("Ref_No").toText();
    const bool cancelled = field("Vch_Cancel").toBool();
    QStringList cells{type, QString::number(masSno), ref};
    if (masSno != previous) {
      if (previous != 0) {
        out.rows << (narration.isEmpty() ? joined({}) : narrationRow(narration));
        if (!narration.isEmpty()) out.narrationRows.push_back(static_cast<int>(out.rows.size()));
      }
      previous = masSno;
      ++out.count;
      cells << clsUtility::DateToText(field("Vch_Date").toDay()) << field("Led_Name").toText()
            << field("Short_Name").toText() << field("Vch_No").toText() << amountCell(debit) << amountCell(credit)
            << field("IndRemarks").toText() << (cancelled ? QStringLiteral("1") : QStringLiteral("0"))
            << field("Vch_CRemarks").toText() << field("User_Name").toText() << field("User_Sno").toText()
            << QString();
    } else {
      cells << QString() << field("Led_Name").toText() << QString() << QString() << amountCell(debit)
            << amountCell(credit) << field("IndRemarks").toText()
            << (cancelled ? QStringLiteral("1") : QStringLiteral("0")) << QString() << QString()
            << field("User_Sno").toText() << QString();
    }
    out.debit += Money::parseNumeric(debit.toText2()).value_or(Money());
    out.credit += Money::parseNumeric(credit.toText2()).value_or(Money());
    narration = field("Vch_Remarks").toText();
    out.rows << joined(cells);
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

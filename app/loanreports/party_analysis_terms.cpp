/*
 * Turns the party analysis choices into a condition text and a sort text, and reads the resulting
 * rows out of the set. Count boxes go through countBoxNumber first, because partyCondition joins
 * whatever text it is handed without checking it. partyAnalysisRows only walks the set, so any
 * filter and sort must already be in place.
 */
#include "party_analysis_terms.h"
#include <QRegularExpression>
#include <QStringList>
#include "clsUtility.h"

namespace enquiry {

std::optional<QString> countBoxNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QString();
  static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
  if (!whole.match(trimmed).hasMatch()) return std::nullopt;
  bool ok = false;
  const qlonglong value = trimmed.toLongLong(&ok);
  // Digits alone do not make a number that fits: 99999999999999999999 passes the pattern but
  // overflows 64 bits, so it is refused like any other bad text.
  if (!ok) return std::nullopt;
  return QString::number(value);
}

QString partyCondition(const QString& liveOperator, const QString& liveCount, const QString& closedOperator,
                       const QString& closedCount) {
  const QString closed = closedCount.isEmpty() ? QString() : QStringLiteral("Closed ") + closedOperator + closedCount;
  if (liveCount.isEmpty()) return closed;
  const QString live = QStringLiteral("Live ") + liveOperator + liveCount;
  return closed.isEmpty() ? live : live + QStringLiteral(" And ") + closed;
}

QString partySort(PartyOrder order) {
  switch (order) {
    case AreaOrder: return QStringLiteral("Area_SlNo,Area_Sno,Party_IndexPos");
    case NameOrder: return QStringLiteral("Led_PrintName");
    case LiveOrder: return QStringLiteral("Live");
    case ClosedOrder: return QStringLiteral("Closed");
    case DefaultOrder: break;
  }
  return QStringLiteral("Party_Sno");
}

std::vector<PartyAnalysisRow> partyAnalysisRows(db::Recordset& parties) {
  static const char* const fields[] = {"Party_Sno", "Party_ID", "Led_Name", "Led_PrintName", "Led_Add1", "Led_Add2",
                                       "Led_Add3",  "Area_Name", "Live",    "Closed",        "Party_ImgFile"};
  // Found by name once for the whole set, not once per cell.
  std::vector<db::Field> columns;
  // A missing field throws here, before any row is read, so an empty set is checked too.
  for (const char* name : fields) columns.push_back(parties.Fields(name));
  std::vector<PartyAnalysisRow> rows;
  rows.reserve(static_cast<size_t>(parties.RecordCount()));
  for (parties.MoveFirst(); !parties.Eof(); parties.MoveNext()) {
    PartyAnalysisRow row;
    row.cells.reserve(11);
    for (int col = 0; col < 11; ++col) {
      row.cells << columns[static_cast<size_t>(col)].toText();
      // Columns 3 to 6 are Led_PrintName to Led_Add3; these bounds must move if the field list is
      // reordered.
      if (col >= 3 && col <= 6 && !clsUtility::IsLatinText(row.cells.back())) row.regionalCols.push_back(col);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace enquiry

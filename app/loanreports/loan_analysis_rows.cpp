/*
 * Turns monthly loan counts into grid rows and period totals. It walks the calendar and the sorted
 * records side by side, moving to the next record only when the current one matches the month. The
 * records must therefore hold one row per month and none before the period, or the later months
 * would find no match.
 */
#include "loan_analysis_rows.h"
#include <QDate>
#include <QLocale>
#include <QStringList>
#include "enquiry_words.h"

namespace enquiry {

QString monthLabel(int year, int month) {
  return QStringLiteral("%1  %2").arg(year, 4, 10, QChar(u'0')).arg(QLocale::system().monthName(month, QLocale::LongFormat));
}

AnalysisRows analysisRows(db::Recordset* months, core::DayNumber fromDt, core::DayNumber toDt) {
  AnalysisRows result;
  if (months) {
    months->setSort(QStringLiteral("Year,Month"));
    months->MoveFirst();
  }
  QDate day = core::toDate(fromDt);
  const QDate last = core::toDate(toDt);
  // April 2010 to January 2011 gives 24133 - 24124 + 1 = 10 months.
  const int count = (last.year() * 12 + last.month()) - (day.year() * 12 + day.month()) + 1;
  for (int i = 0; i < count; ++i) {
    const QString label = monthLabel(day.year(), day.month());
    const bool hasRow = months && !months->Eof() && months->Fields(QStringLiteral("Year")).toInt() == day.year() &&
                        months->Fields(QStringLiteral("Month")).toInt() == day.month();
    if (!hasRow) {
      result.rows.push_back(QStringLiteral("\t\t") + label);
    } else {
      // The last month ends at toDt if that comes before the month's end.
      const core::DayNumber end = std::min(core::toDayNumber(QDate(day.year(), day.month(), day.daysInMonth())), toDt);
      const int closed = months->Fields(QStringLiteral("Closed")).toInt();
      const int toNew = months->Fields(QStringLiteral("Issued2New")).toInt();
      const int toOld = months->Fields(QStringLiteral("Issued2Old")).toInt();
      if (result.firstWithData < 0) result.firstWithData = i;
      result.rows.push_back(QStringList{QString::number(core::toDayNumber(day)), QString::number(end), label,
                                        countCell(closed), countCell(toNew), countCell(toOld),
                                        countCell(toNew + toOld)}
                                .join(u'\t'));
      result.closed += closed;
      result.toNew += toNew;
      result.toOld += toOld;
      result.issued += toNew + toOld;
      months->MoveNext();
    }
    // Only the first row may start in mid-month; later ones start on the 1st.
    day = QDate(day.year(), day.month(), 1).addMonths(1);
  }
  return result;
}

}  // namespace enquiry

/*
 * Lays one row per calendar month by moving through the calendar and the records side by side. A
 * month takes the current record only when month and year match; otherwise it repeats the running
 * balance. The walk goes on to the month of yearTo even past toDt, which only cuts the spans. The
 * cursor never goes back after MoveFirst, so the records have to come in date order.
 */
#include "ledger_monthly_rows.h"
#include <QDate>
#include <QLocale>
#include "Recordset.h"

namespace accountreports {

QString monthText(int year, int month) {
  return QString::number(year) + QStringLiteral("  ") + QLocale::system().monthName(month, QLocale::LongFormat);
}

SummaryRows ledgerMonthlyRows(db::Recordset& months, core::DayNumber fromDt, core::DayNumber toDt,
                              core::DayNumber yearTo, core::Money opening, const AmountLook& look) {
  SummaryRows out;
  ReportRow openingRow(LedgerMonthlyCols);
  openingRow.cells[2] = QStringLiteral("Opening");
  openingRow.cells[5] = balanceText(opening, look);
  out.rows.push_back(openingRow);
  out.rows.emplace_back(LedgerMonthlyCols);
  core::Money balance = opening, debits, credits;
  bool moved = false;
  const QDate last = core::toDate(yearTo);
  months.MoveFirst();
  // The first pass keeps the day of fromDt and later ones begin on the 1st, so a start on 15
  // January gives spans from 15 January and then from 1 February.
  for (QDate start = core::toDate(fromDt);
       start.isValid() && (start.year() < last.year() || (start.year() == last.year() && start.month() <= last.month()));
       start = QDate(start.year(), start.month(), 1).addMonths(1)) {
    ReportRow row(LedgerMonthlyCols);
    row.cells[2] = monthText(start.year(), start.month());
    try {
      if (!months.Eof() && months.Fields("Month").toInt() == start.month() &&
          months.Fields("Year").toInt() == start.year()) {
        const core::Money dr = months.Fields("TrnDr").toMoney();
        const core::Money cr = months.Fields("TrnCr").toMoney();
        months.MoveNext();
        balance += cr - dr;
        debits += shownAmount(dr);
        credits += shownAmount(cr);
        moved = true;
        // Counted before this row is pushed: for the first month the opening and empty rows are
        // already there, so 3 + 2 gives grid row 5.
        if (out.firstMoving == 0) out.firstMoving = SummaryHeadingRows + static_cast<int>(out.rows.size());
        const core::DayNumber monthEnd = core::toDayNumber(QDate(start.year(), start.month(), start.daysInMonth()));
        row.cells[0] = QString::number(core::toDayNumber(start));
        row.cells[1] = QString::number(std::min(monthEnd, toDt));
        row.cells[3] = dr.isZero() ? QString() : amountText(dr, look);
        row.cells[4] = cr.isZero() ? QString() : amountText(cr, look);
      }
    } catch (const std::exception& error) {
      if (out.fault.isEmpty()) out.fault = QString::fromUtf8(error.what());
      // Steps over the unreadable record; a cursor left on it would keep the records behind it
      // from being reached.
      if (!months.Eof()) months.MoveNext();
    }
    row.cells[5] = balanceText(balance, look);
    out.rows.push_back(row);
  }
  out.debitTotal = summaryTotalText(debits, moved, look);
  out.creditTotal = summaryTotalText(credits, moved, look);
  fillSummary(out, LedgerMonthlyCols);
  return out;
}

}  // namespace accountreports

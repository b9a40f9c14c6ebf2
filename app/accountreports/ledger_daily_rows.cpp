/*
 * Turns the day totals of a ledger into an opening row, a blank row and one row for each day from
 * fromDt to toDt, carrying the balance along. The records must come in ascending date order, as
 * they are walked once beside the days.
 */
#include "ledger_daily_rows.h"
#include "Recordset.h"

namespace accountreports {

void fillSummary(SummaryRows& summary, int cols) {
  while (SummaryHeadingRows + static_cast<int>(summary.rows.size()) < SummaryGridRows)
    summary.rows.emplace_back(cols);
}

SummaryRows ledgerDailyRows(db::Recordset& days, core::DayNumber fromDt, core::DayNumber toDt, core::Money opening,
                            const AmountLook& look) {
  SummaryRows out;
  ReportRow openingRow(LedgerDailyCols);
  openingRow.cells[2] = QStringLiteral("Opening");
  openingRow.cells[5] = balanceText(opening, look);
  out.rows.push_back(openingRow);
  out.rows.emplace_back(LedgerDailyCols);
  core::Money balance = opening, debits, credits;
  bool moved = false;
  days.MoveFirst();
  for (core::DayNumber day = fromDt; day <= toDt; ++day) {
    ReportRow row(LedgerDailyCols);
    row.cells[2] = dayText(day);
    try {
      while (!days.Eof() && days.Fields("Date").toDay() < day) days.MoveNext();
      if (!days.Eof() && days.Fields("Date").toDay() == day) {
        const core::Money dr = days.Fields("TrnDr").toMoney();
        const core::Money cr = days.Fields("TrnCr").toMoney();
        days.MoveNext();
        // Credit raises the balance and debit lowers it: 100 with debit 30 and credit 50 gives
        // 120. A day without a record repeats the last balance.
        balance += cr - dr;
        debits += shownAmount(dr);
        credits += shownAmount(cr);
        moved = true;
        // Grid row of the first day with a record; 0 means none was found.
        if (out.firstMoving == 0) out.firstMoving = SummaryHeadingRows + static_cast<int>(out.rows.size());
        row.cells[0] = QString::number(day);
        row.cells[1] = QStringLiteral("0");
        row.cells[3] = dr.isZero() ? QString() : amountText(dr, look);
        row.cells[4] = cr.isZero() ? QString() : amountText(cr, look);
      }
    } catch (const std::exception& error) {
      // Only the first fault is kept. Stepping on stops the same record from failing again on the
      // following days.
      if (out.fault.isEmpty()) out.fault = QString::fromUtf8(error.what());
      if (!days.Eof()) days.MoveNext();
    }
    row.cells[5] = balanceText(balance, look);
    out.rows.push_back(row);
  }
  out.debitTotal = summaryTotalText(debits, moved, look);
  out.creditTotal = summaryTotalText(credits, moved, look);
  fillSummary(out, LedgerDailyCols);
  return out;
}

}  // namespace accountreports

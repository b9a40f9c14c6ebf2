/*
 * Sets up and fills the debit, credit and closing balance grid of a ledger summary.
 * setSummaryHeading has to run first, since laySummary relies on its columns and headings;
 * laySummary can then run again alone, as it replaces the body rows and both totals.
 */
#include "summary_grid.h"
#include "Msf.h"

namespace accountreports {

void setSummaryHeading(vorn::Msf& grid, const QString& dateCaption, const int (&widths)[4]) {
  grid.Clear();
  grid.setCols(LedgerDailyCols);
  grid.setRows(SummaryHeadingRows);
  grid.setfixedRows(SummaryHeadingRows);
  grid.SetColumn(0, {}, 0);
  grid.SetColumn(1, {}, 0);
  grid.SetColumn(2, dateCaption, widths[0], 1);
  grid.SetColumn(3, QStringLiteral("TransDr"), widths[1], 7);
  grid.SetColumn(4, QStringLiteral("TransCr"), widths[2], 7);
  grid.SetColumn(5, QStringLiteral("ClosBal"), widths[3], 7);
  // The date or month gives up room, never its own text, so the amounts stay in view.
  grid.setColumnFitsText(2, true);
  grid.setColumnGivesWay(2, true);
  grid.setRowHeight(0, 0);
  grid.setMergeCells(2);
  grid.setMergeRow(1, true);
  // widths and row1 both start at grid column 2; the repeated "Transaction" lets merged row 1 span
  // Debit and Credit.
  const QString row1[] = {dateCaption, QStringLiteral("Transaction"), QStringLiteral("Transaction"),
                          QStringLiteral("Closing")};
  for (int c = 0; c < 4; ++c) grid.setTextMatrix(1, c + 2, row1[c]);
  grid.setTextMatrix(2, 3, QStringLiteral("Debit"));
  grid.setTextMatrix(2, 4, QStringLiteral("Credit"));
  grid.setTextMatrix(2, 5, QStringLiteral("Balance"));
}

void laySummary(vorn::Msf& grid, const SummaryRows& summary) {
  // Cutting back to the headings drops the rows of an earlier load.
  grid.setRows(SummaryHeadingRows);
  for (const ReportRow& row : summary.rows) layRow(grid, row);
  grid.setFooterText(3, summary.debitTotal);
  grid.setFooterText(4, summary.creditTotal);
}

}  // namespace accountreports

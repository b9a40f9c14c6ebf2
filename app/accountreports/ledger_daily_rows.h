#pragma once
// The daily summary's rows under its three heading rows: the opening row, an empty row, one row
// per day of the period with the running balance, then empty rows up to 18 grid rows.
#include <vector>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "report_rows.h"
#include "report_texts.h"

namespace db {
class Recordset;
}

namespace accountreports {

constexpr int LedgerDailyCols = 6;
constexpr int SummaryHeadingRows = 3;  // the hidden caption row and the two heading rows
constexpr int SummaryGridRows = 18;    // a summary grid is filled up to this many rows

struct SummaryRows {
  std::vector<ReportRow> rows;  // from grid row 3
  QString debitTotal, creditTotal;
  int firstMoving = 0;  // grid row of the first day or month with movements; 0 when none
  QString fault;
};

// days: the engine's records (Date, TrnDr, TrnCr), ascending. A record dated before the day
// being laid is skipped, so one stray record cannot blank the days after it.
SummaryRows ledgerDailyRows(db::Recordset& days, core::DayNumber fromDt, core::DayNumber toDt, core::Money opening,
                            const AmountLook& look);

// Empty rows after the laid ones up to the summary grid's rows.
void fillSummary(SummaryRows& summary, int cols);

}  // namespace accountreports

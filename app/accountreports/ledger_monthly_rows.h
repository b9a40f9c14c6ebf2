#pragma once
// The monthly summary's rows under its three heading rows: the opening row, an empty row, one
// row per calendar month from the month of the period start to the month of the year end, each
// month with movements carrying its span (first and last day, cut at the period end), then
// empty rows up to 18 grid rows.
#include "ledger_daily_rows.h"

namespace accountreports {

constexpr int LedgerMonthlyCols = 6;

// "2024  January": the year, two blanks and the month's full name in the system's language.
QString monthText(int year, int month);

// months: the engine's records (Month, Year, TrnDr, TrnCr), ascending; a record not matching the
// month being laid is held until its month comes.
SummaryRows ledgerMonthlyRows(db::Recordset& months, core::DayNumber fromDt, core::DayNumber toDt,
                              core::DayNumber yearTo, core::Money opening, const AmountLook& look);

}  // namespace accountreports

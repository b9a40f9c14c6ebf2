#pragma once
// The grid of the daily and monthly summaries: six columns under a hidden caption row and two
// heading rows ("Transaction" merged over Debit and Credit), and the laying of their rows with
// the two totals on the total line.
#include "ledger_daily_rows.h"

namespace vorn {
class Msf;
}

namespace accountreports {

// dateCaption "Date" or "Month"; widths of columns 2 to 5 in twips.
void setSummaryHeading(vorn::Msf& grid, const QString& dateCaption, const int (&widths)[4]);
void laySummary(vorn::Msf& grid, const SummaryRows& summary);

}  // namespace accountreports

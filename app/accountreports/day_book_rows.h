#pragma once
// The day book's rows: the voucher lines of a period date by date, cash-group lines left out,
// the opening row, blank and narration rows between vouchers and the four-row closing block of
// every date, whose balance is carried into the next date.
#include <vector>
#include <QString>
#include "Money.h"
#include "report_rows.h"

namespace db {
class Recordset;
}

namespace accountreports {

constexpr int DayBookCols = 9;
constexpr int CashGroup = 22;

struct DayBookRows {
  std::vector<ReportRow> rows;
  int vouchers = 0;
  QString fault;  // the first record that could not be read (each such record is skipped)
};

// list: the engine's voucher list (one record per line); opening: the opening total of the day
// before the period. The normal view leaves cancelled vouchers out.
DayBookRows dayBookRows(db::Recordset& list, core::Money opening, bool grouped, bool showRemarks);

}  // namespace accountreports

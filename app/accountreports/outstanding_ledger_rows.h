#pragma once
// The bill-wise outstanding's rows: one row per pending bill and, in the detailed view, its entry
// lines under it with an empty separator row before every bill but the first. Amounts read in
// the fixed "0.00" look.
#include <vector>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "report_rows.h"

namespace db {
class Recordset;
}

namespace accountreports {

constexpr int OutstandingLedgerCols = 13;

struct OutstandingLedgerRows {
  std::vector<ReportRow> rows;  // from grid row 1
  int bills = 0;
  core::Money total;  // of the bills' pending amounts
  QString fault;
};

// The days a due date lies before the as-on date, when 1 or more; empty otherwise or without one.
QString overdueText(core::DayNumber dueDate, core::DayNumber asOn);

// outstandingType 0 leaves a bill row's description empty; the lists show the ledger's name.
OutstandingLedgerRows outstandingLedgerRows(db::Recordset& bills, core::DayNumber asOn, int outstandingType,
                                            bool detailView);

// The title of the window for its kind.
QString outstandingLedgerTitle(int outstandingType, const QString& ledName);

// The looks the grid's last row gets after a load.
std::vector<CellLook> outstandingLastRowLooks();

}  // namespace accountreports

#pragma once
// The group outstanding's rows: the group and the groups and ledgers under it with credit,
// debit and net balance in the fixed "0.00" look, names indented three blanks per level below
// the window's level, and the net total of the rows on that level.
#include <vector>
#include <QString>
#include "Money.h"
#include "report_rows.h"

namespace db {
class Recordset;
}

namespace accountreports {

constexpr int OutstandingGroupCols = 8;
constexpr int LedgerWise = 2;

struct OutstandingGroupRows {
  std::vector<ReportRow> rows;
  int grpLevel = 0;    // the first record's level, or the level given when none was read
  core::Money total;   // net of the rows on that level (never in the ledger-wise view)
  int recordsRead = 0;  // every record, shown or not
  QString fault;
};

// The net balance text of a row: Credit less Debit as a balance.
QString netText(core::Money credit, core::Money debit);

// A load: the level comes from the first record; the ledger-wise view sorts by "Name".
OutstandingGroupRows outstandingGroupRows(db::Recordset& groups, int grpLevel, int viewType);

// An expansion of the group row (sno) in place: rows indented against the window's level, no
// total, no styles; the record that is the expanded group itself is left out.
OutstandingGroupRows outstandingGroupChildren(db::Recordset& groups, int grpLevel, int viewType, int expandedSno);

// The looks of a group row's three amount cells after an expansion.
std::vector<CellLook> expandedRowLooks(bool bold);

}  // namespace accountreports

#pragma once
// The rows of the ledger list: one per ledger (a ledger the query gives on consecutive records
// is listed once), its opening in the book view, the greyed names of ledgers not created as
// plain ledgers, and the total of the openings shown.
#include <vector>
#include <QString>
#include "Money.h"

namespace db {
class Recordset;
}

// The opening a book view shows: 0 both books, 1 Original, 2 Suspense.
core::Money viewOpening(core::Money original, core::Money suspense, int accountsType);

struct LedgerListRow {
  QString text;  // the grid row, cells joined by TAB
  bool grey = false;
};

struct LedgerListRows {
  std::vector<LedgerListRow> rows;
  core::Money total;
  int records = 0;  // the records the query gave
};

// Rows from clsLedger::List (Led_Sno, Std_Flag, CreateType, Led_Name, Led_GrpName, OrgBal,
// SusBal) for the columns serial, standard flag, create type, company, name, group, opening.
LedgerListRows ledgerListRows(db::Recordset& ledgers, int accountsType);

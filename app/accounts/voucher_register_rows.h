#pragma once
// The voucher register's rows from the engine's voucher list (one record per line, the lines of
// a voucher together): line rows, a narration row after a voucher with one, a blank row between
// vouchers otherwise, the count and the totals, and the rows whose date and number show red.
#include <vector>
#include <QString>
#include <QStringList>
#include "Money.h"

namespace db {
class Recordset;
}

namespace vouchers {

struct RegisterRows {
  QStringList rows;                 // TAB-joined, 15 cells each; index 0 is grid row 1
  std::vector<int> cancelledRows;   // grid rows
  std::vector<int> narrationRows;   // grid rows
  int count = 0;
  core::Money debit;
  core::Money credit;
};

// Origin of the Direct / Posting box: 1 Direct, 2 Posted, 0 otherwise.
int originOf(const QString& boxText);
// The recordset filter of the Cancel Type box; "" keeps every record.
QString cancelFilterOf(const QString& boxText);

// Walks the records as they stand (filter applied); at least one row (a filler) comes back.
RegisterRows buildRegisterRows(db::Recordset& lines);

QString narrationRow(const QString& narration);
QString countText(int count);

}  // namespace vouchers

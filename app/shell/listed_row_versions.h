#pragma once
// The versions of the records a register or display lists, read as its load begins, before
// the list: a delete made from a row compares the version the row was shown at (inside the
// delete's own transaction, as an entry screen's delete does), so a record another desk
// altered since it was listed is refused, not deleted unseen. A change landing between this
// read and the list's is refused too, never lost.
#include <cstdint>
#include <vector>
#include <QString>
#include "DbValue.h"
#include "row_version.h"

namespace db {
class ReadsAhead;
}

// Which rows a list may show. `sql` (the program's own text, values bound as $1..) gives each
// record's key and Row_Version, and with a linked row also that row's key and Row_Version; it
// must reach every record the list shows (it may reach more).
struct ListedRowSource {
  QString sql;
  db::Params params;
  QString table;
  QString keyColumn;
  QString linkedTable;  // a second row the record's delete compares too (a party's ledger), or empty
  QString linkedKeyColumn;
  // A record deleted meanwhile is left to the delete's own answer ("No Party Found.."); false
  // where the delete would take a record already gone for deleted and say nothing.
  bool goneAnsweredByDelete = true;
};

// Every record of one table (a master's list).
ListedRowSource everyRowOf(const QString& table, const QString& keyColumn);

class ListedRowVersions {
public:
  // At the start of a load. A read that fails leaves no versions: a delete then still locks
  // its row but compares nothing.
  void take(const QString& connectionString, const ListedRowSource& source);
  // The read take makes, sent ahead.
  static void readAhead(db::ReadsAhead& reads, const QString& connectionString, const ListedRowSource& source);
  // The rows of record `key` at the versions its row was listed at. A record the read did not
  // meet was stored after it, at the first version. Empty when no versions were taken.
  db::RowVersions of(int key) const;

private:
  // Kept small and sorted by key: a year's vouchers may be many.
  struct Listed {
    int key;
    std::int32_t version;
    int linkedKey;
    std::int32_t linkedVersion;
  };
  ListedRowSource source_;
  std::vector<Listed> listed_;
  bool taken_ = false;
};

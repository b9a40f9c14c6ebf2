#pragma once
// What names a record that came in from a device or a file, so that a run over a record already
// stored (the program stopped between the commit and the erase or archive, an erase that failed,
// the same file offered again) recognises it and stores it no more. The keys of the records an
// import took are stored in the import's own transaction (ColImportKey).
//
// A key is the record's own number and date and a digest of every field it carried, with the
// kind of import and, where the record alone does not say where it came from, its origin. Two
// real collections always differ in one of them: a device or machine gives each collection its
// own receipt or bill number and time; records equal in every field within one run (two lines
// of one mobile file, say) are told apart by their occurrence, the first such record 1, the next
// 2. So a key never merges two collections; it only matches the same record read again.
// A key names the receipt that holds its record: deleting the receipt releases the key.
#include <vector>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include "DayNumber.h"

namespace exchange {

struct ImportKey {
  QString source;        // the kind of import ("USB", "HandHeld", ...); empty: not tracked
  QString origin;        // the file or machine where the record alone does not name it
  QString number;        // the record's own number
  core::DayNumber date = 0;
  QString digest;        // importDigest of the record's fields
  int occurrence = 1;    // set by numberOccurrences
  int masSno = 0;        // the receipt that holds the record, when stored (0: none)
  bool tracked() const { return !source.isEmpty(); }
};

// SHA-256 (64 hex digits) of the fields as read, in the order given.
QString importDigest(const QStringList& fields);

// Numbers the keys that are equal but for their occurrence, in the order given: 1, 2, ...
void numberOccurrences(std::vector<ImportKey>& keys);

// The positions (in `keys`) of the tracked keys stored already. Throws db::DbError.
QSet<int> storedImportKeys(const std::vector<ImportKey>& keys);
// Where a key is stored: under which date, naming which receipt (0: none).
struct StoredKey {
  core::DayNumber date = 0;
  int masSno = 0;
};
// The same, each with where it is stored: under its own date; with anyDate also a key stored
// only under another date (the earliest), which names the same line read on another day.
// Throws db::DbError.
QHash<int, StoredKey> storedImportKeyDates(const std::vector<ImportKey>& keys, bool anyDate);

// Stores the tracked keys inside the caller's open transaction on gCnnStr: "" or the refusal.
QString storeImportKeys(const std::vector<ImportKey>& keys);

}  // namespace exchange

#pragma once
// The keys the database holds for the program's "Already Exists" rules: one unique index per
// rule, carrying the program's own text as its comment, so a save that meets it (another desk
// storing the same key at the same moment) answers as the program's own test does.
#include <vector>
#include <QString>
#include <QStringList>

namespace db {

class Connection;
class DbError;

struct UniqueKey {
  QString index;          // UX_<table>_<what>
  QString table;
  QString columns;        // the key, e.g. "Party_BranchSno, Party_mID"
  QString where;          // the rows the rule applies to ("Group_mCode <> ''"); empty: all
  QString serialColumn;   // the table's identity key
  QString shown;          // what names a record's key to people, e.g. "Party_ID"
  QString label;          // e.g. "Party ID"
  QString duplicateText;  // e.g. "Party ID Already Exists.."
};

// Lays each index (dropping one of the name first). Rows that already share a key with a row of
// a lower serial are left out of the index, so an older company upgrades without loss and every
// new save still meets the rule. Returns one line per shared key naming its records.
QStringList layUniqueKeys(Connection& connection, const std::vector<UniqueKey>& keys);

// The text of the key a unique violation met, read from its index's comment (on `usable` when
// it can still run a statement, else on a connection of its own); empty for any other error.
QString uniqueKeyText(const DbError& error, const QString& connectionString, Connection* usable);

}  // namespace db

#pragma once
// The keys the database holds for the program's "Already Exists" rules: one unique index per
// rule, carrying the program's own text as its comment, so a save that meets it (another desk
// storing the same key at the same moment) answers as the program's own test does. Beside them
// the one rule every master's save applies (`Udf_KeyTaken`): a key another record holds refuses
// the save, unless the record saved held that key already.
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

// Records of an older company that share one key. All are kept; the first holds the key in the
// index, the others are left out of it for as long as they keep that key.
struct SharedKey {
  QString label;           // the key's label, e.g. "Party ID"
  QString shown;           // the key as its first record spells it
  QString table;           // where the records are, for the program to describe them
  QString serialColumn;
  std::vector<int> serials;  // in order of serial
};

// Lays each index (dropping one of the name first). Rows that already share a key with a row of
// a lower serial are left out of the index while they keep that key, so an older company
// upgrades without loss, a rename away from the shared key puts the row under the index again,
// and every new save still meets the rule. Returns the keys found shared.
std::vector<SharedKey> layUniqueKeys(Connection& connection, const std::vector<UniqueKey>& keys);

// Lays `Udf_KeyTaken(table, serial column, serial, key columns, keys, scope, scope values)`: true
// when a record other than `serial` holds one of the keys in one of the key columns (among the
// rows of the scope, an SQL condition that reads its values as $3) and record `serial` did not
// hold that key before this save. Empty keys are no keys. Part of each schema part's functions.
void layKeyRule(Connection& connection);

// The text of the key a unique violation met, read from its index's comment, or of the check a
// check violation met (cents_checks.h), read from the check's comment (on `usable` when it can
// still run a statement, else on a connection of its own); empty for any other error and for a
// check that carries no text.
QString uniqueKeyText(const DbError& error, const QString& connectionString, Connection* usable);

}  // namespace db

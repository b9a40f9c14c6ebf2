#pragma once
// Several desks share one server. A record opened for alteration or deletion carries the version
// its row had when it was read; the save compares it inside its own transaction, so a screen
// opened earlier never writes over what another desk stored since. The version is the row's
// Row_Version column, which a trigger of the table moves on with every change of the record
// (each schema part's keys).
#include <cstdint>
#include <vector>
#include <QString>

namespace db {

class Connection;
class ReadsAhead;
class Recordset;
struct FlightStatement;

struct RowVersion {
  QString table;      // the program's own names, never a user's text
  QString keyColumn;
  int key = 0;
  std::int64_t version = 0;  // 0: not read (nothing to compare); the row is still locked first
  // A delete from a list: a row already gone is no change lost, and the delete gives its own
  // answer for it ("not found"), as it did before versions were compared.
  bool goneAnsweredByCall = false;
};
using RowVersions = std::vector<RowVersion>;

// The refusal of a save or delete whose record another desk changed or deleted since it was read.
QString changedAtAnotherDeskText();

// Each row's version now: 0 when there is no such row. False, with the server's text, when a
// read failed. Read before the record's own data, so a change between the two is refused later
// rather than lost.
bool readRowVersions(const QString& connectionString, RowVersions& rows, QString& error);

// The reads readRowVersions makes for the rows, sent ahead (read_ahead.h).
void readVersionsAhead(ReadsAhead& reads, const QString& connectionString, const RowVersions& rows);

// What a save of the record `key` compares: the rows loaded for that record, or none (a new
// record, or an object that did not load the one it saves).
RowVersions* versionsToCompare(RowVersions& loaded, int key);

// A table whose rows carry Row_Version. `changeWhen` picks the updates that change the record
// (empty: every update): a column the database keeps up to date itself (a loan's received
// amount, moved by every receipt) is no change of the record a screen shows.
struct VersionedTable {
  QString table;
  QString changeWhen;  // a trigger condition over OLD and NEW
};

// Lays, for each table, the trigger that moves Row_Version on with every change of a record and
// the one that moves the database's change mark on when a change of the table commits (replacing
// those laid before), with what a save calls in its own transaction: the row check above and the
// save tokens (save_token.h). Part of each schema part's key step.
void layRowVersionTriggers(Connection& connection, const std::vector<VersionedTable>& tables);

// The database's change mark now. It moves on whenever a change of a versioned table commits, at
// any desk: a list whose load took another mark shows what may no longer be stored. False, with
// the server's text, when the read failed.
bool readChangeMark(const QString& connectionString, std::int64_t& mark, QString& error);
// Its read, sent ahead (read_ahead.h).
void readChangeMarkAhead(ReadsAhead& reads, const QString& connectionString);

// A save's statements for a row, in its transaction: the row locked before the save, failing
// with changedAtAnotherDeskText (SQLSTATE P0001) when it is gone (unless goneAnsweredByCall) or
// at another version than the one read, so that nothing after it in the transaction runs; and
// its version read after the save.
FlightStatement lockStatement(const RowVersion& row);
FlightStatement versionStatement(const RowVersion& row);
// The version the save left (0 once gone), from the answer of versionStatement.
void noteSavedVersion(RowVersion& row, const Recordset& read);

// In the caller's transaction: locks and checks each row as lockStatement does.
void lockAtReadVersions(Connection& connection, const RowVersions& rows);

}  // namespace db

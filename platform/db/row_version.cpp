/*
 * Keeps one desk's save from overwriting another's by comparing row versions, and reads a mark
 * that tells lists they may be stale. Versions are fetched before a record is loaded; the save
 * locks and checks its rows first in its transaction, then reads the new versions back through
 * versionStatement and noteSavedVersion. The check is a server function laid by
 * layRowVersionTriggers with the triggers and the sequence, so that must have run before a save or
 * readChangeMark.
 */
#include "row_version.h"

#include <optional>

#include <QRegularExpression>
#include "Command.h"
#include "Connection.h"
#include "ConnectionPool.h"
#include "DbError.h"
#include "TransactionScope.h"
#include "read_ahead.h"
#include "save_failure.h"
#include "save_token.h"
#include "wait_turn.h"

namespace db {

namespace {

// Table and column names come from the program's own code; anything else is refused before it
// reaches a statement.
void checkName(const QString& name) {
  // Names cannot be bound as parameters, so versionSql puts them into the text itself: Row_Key
  // passes, while an empty name, 1abc or a;b is refused.
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!pattern.match(name).hasMatch()) throw DbError(QStringLiteral("invalid row name: ") + name);
}

QString versionSql(const RowVersion& row, const char* lock) {
  checkName(row.table);
  checkName(row.keyColumn);
  return QStringLiteral("SELECT Row_Version FROM %1 WHERE %2 = $1%3").arg(row.table, row.keyColumn, QLatin1String(lock));
}

}  // namespace

QString changedAtAnotherDeskText() {
  return QStringLiteral("This Record was changed at another Desk.. open it again to see the change..");
}

// The names travel as values and the server function quotes them. With version 4 read and the row
// now at 5 the call raises; version 0 accepts whatever version the row has, but a missing row
// still raises unless goneAnsweredByCall is set.
FlightStatement lockStatement(const RowVersion& row) {
  checkName(row.table);
  checkName(row.keyColumn);
  return {QStringLiteral("SELECT Udf_RowAtVersion($1, $2, $3, $4::bigint, $5)"),
          {Value::text(row.table), Value::text(row.keyColumn), Value::integer(row.key),
           Value::text(QString::number(row.version)), Value::boolean(row.goneAnsweredByCall)}};
}

FlightStatement versionStatement(const RowVersion& row) { return {versionSql(row, ""), {Value::integer(row.key)}}; }

void noteSavedVersion(RowVersion& row, const Recordset& read) {
  row.version = read.rowCountUnfiltered() == 0 ? 0 : read.cell(0, 0).toLongLong();
}

void readVersionsAhead(ReadsAhead& reads, const QString& connectionString, const RowVersions& rows) {
  for (const RowVersion& row : rows) {
    const FlightStatement read = versionStatement(row);
    reads.statement(connectionString, read.sql, read.params);
  }
}

bool readRowVersions(const QString& connectionString, RowVersions& rows, QString& error) {
  error.clear();
  if (rows.empty()) return true;
  // Every row in one flight (answered from reads sent ahead when they were).
  std::vector<FlightStatement> reads;
  std::optional<Lease> lease;
  try {
    for (const RowVersion& row : rows) reads.push_back(versionStatement(row));
    throwIfStopAsked();
    throwIfInsideTurn();
    lease.emplace(ConnectionPool::instance().acquire(connectionString));
    std::vector<FlightAnswer> answers = (*lease)->executeFlight(reads);
    // Versions are stored as the answers are gone through: if the second of three carries an
    // error, the first row is already new and the others are not, so the list counts only when
    // true is returned.
    for (size_t i = 0; i < rows.size(); ++i) {
      if (answers[i].error) throw *answers[i].error;
      noteSavedVersion(rows[i], *answers[i].rows);
    }
    return true;
  } catch (const DbError& e) {
    // The error is returned rather than thrown, so a scope the lease belongs to is told of it
    // here; the lease is declared outside the try for this.
    if (lease && lease->inScope()) lease->scope()->markFailed(e);
    noteCallFailed();
    logConnectionFailure(e);
    error = e.message();
    return false;
  }
}

// Only the first row's key is checked, so the record's own row must come first in the list. With
// 12 in front, key 12 gives the list, while 15 and 0 give null.
RowVersions* versionsToCompare(RowVersions& loaded, int key) {
  return key != 0 && !loaded.empty() && loaded.front().key == key ? &loaded : nullptr;
}

// The scripts here replace or keep what is there, so they can run again. Functions come before the
// triggers that name them, and the tables must already exist. The version is counted from OLD, so
// a versioned update takes a row from 4 to 5 even if it sets Row_Version itself.
void layRowVersionTriggers(Connection& connection, const std::vector<VersionedTable>& tables) {
  // The mark is a sequence: taking a number never waits on another desk's transaction. It is
  // taken at commit (a deferred trigger), so a list reloaded meanwhile still finds it moved.
  connection.executeScript(QStringLiteral(
      "CREATE SEQUENCE IF NOT EXISTS Row_Changes;\n"
      "CREATE OR REPLACE FUNCTION Udf_NextRowVersion() RETURNS trigger LANGUAGE plpgsql AS $$\n"
      "BEGIN\n  NEW.Row_Version := OLD.Row_Version + 1;\n  RETURN NEW;\nEND $$;\n"
      "CREATE OR REPLACE FUNCTION Udf_NoteRowChange() RETURNS trigger LANGUAGE plpgsql AS $$\n"
      "BEGIN\n  PERFORM nextval('Row_Changes');\n  RETURN NULL;\nEND $$;"));
  // A save locks each row it stores and refuses in its own transaction when the row moved on
  // since it was read, so that the COMMIT sent in the same flight commits nothing of it. The
  // program's names are plain (unquoted, so lower case on the server).
  connection.executeScript(
      QStringLiteral("CREATE OR REPLACE FUNCTION Udf_RowAtVersion(p_Table text, p_KeyColumn text, p_Key integer,\n"
                     "    p_Version bigint, p_GoneAnswered boolean) RETURNS bigint LANGUAGE plpgsql AS $$\n"
                     "DECLARE v_Version bigint;\n"
                     "BEGIN\n"
                     "  -- NO KEY: a receipt line or loan naming the row may still be stored meanwhile.\n"
                     "  EXECUTE format('SELECT Row_Version FROM %I WHERE %I = $1 FOR NO KEY UPDATE', lower(p_Table),\n"
                     "                 lower(p_KeyColumn)) INTO v_Version USING p_Key;\n"
                     "  IF v_Version IS NULL AND p_GoneAnswered THEN\n"
                     "    RETURN NULL;\n"
                     "  END IF;\n"
                     "  IF v_Version IS NULL OR (p_Version <> 0 AND v_Version <> p_Version) THEN\n"
                     "    RAISE EXCEPTION USING MESSAGE = '%1';\n"
                     "  END IF;\n"
                     "  RETURN v_Version;\n"
                     "END $$;")
          .arg(changedAtAnotherDeskText().replace(QLatin1Char('\''), QLatin1String("''"))));
  laySaveTokens(connection);
  for (const VersionedTable& table : tables) {
    checkName(table.table);
    const QString version = QStringLiteral("Tr_%1_RowVersion").arg(table.table);
    const QString change = QStringLiteral("Tr_%1_Changes").arg(table.table);
    // The condition guards only the version trigger, so an update it leaves out still moves the
    // change mark.
    const QString when = table.changeWhen.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(table.changeWhen);
    connection.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %3;\n"
                                            "CREATE TRIGGER %1 BEFORE UPDATE ON %3 FOR EACH ROW%4 "
                                            "EXECUTE FUNCTION Udf_NextRowVersion();\n"
                                            "DROP TRIGGER IF EXISTS %2 ON %3;\n"
                                            "CREATE CONSTRAINT TRIGGER %2 AFTER INSERT OR UPDATE OR DELETE ON %3 "
                                            "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
                                            "EXECUTE FUNCTION Udf_NoteRowChange();")
                                 .arg(version, change, table.table, when));
  }
}

namespace {
// A new sequence already has last_value 1 with is_called false, and the first nextval also gives
// 1. Reading the unused one as 0 lets the first change show as a move from 0 to 1.
const QString ChangeMarkSql = QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM Row_Changes");
}  // namespace

void readChangeMarkAhead(ReadsAhead& reads, const QString& connectionString) {
  reads.statement(connectionString, ChangeMarkSql, {});
}

// Marks are to be compared for being different, not counted: the trigger runs per row, so a commit
// of three rows moves the mark three times, and a number taken by a transaction that then fails is
// not given back. On false, mark keeps its old value.
bool readChangeMark(const QString& connectionString, std::int64_t& mark, QString& error) {
  Command command(connectionString);
  const auto found = command.executeStatement(ChangeMarkSql, {});
  error = command.SQLError();
  if (!found || found->rowCountUnfiltered() == 0) return false;
  mark = found->cell(0, 0).toLongLong();
  return true;
}

// Rows are locked in list order and stay locked until the caller's transaction ends, so this goes
// before the save's own writes.
void lockAtReadVersions(Connection& connection, const RowVersions& rows) {
  for (const RowVersion& row : rows) {
    const FlightStatement lock = lockStatement(row);
    connection.execute(lock.sql, lock.params);
  }
}

}  // namespace db

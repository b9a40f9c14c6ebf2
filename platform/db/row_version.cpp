#include "row_version.h"

#include <QRegularExpression>
#include "Command.h"
#include "Connection.h"
#include "DbError.h"

namespace db {

namespace {

// Table and column names come from the program's own code; anything else is refused before it
// reaches a statement.
void checkName(const QString& name) {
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

bool readRowVersions(const QString& connectionString, RowVersions& rows, QString& error) {
  error.clear();
  for (RowVersion& row : rows) {
    Command command(connectionString);
    std::unique_ptr<Recordset> found;
    try {
      found = command.executeStatement(versionSql(row, ""), {Value::integer(row.key)});
    } catch (const DbError& e) {
      error = e.message();
      return false;
    }
    if (!found) {
      error = command.SQLError();
      return false;
    }
    row.version = found->rowCountUnfiltered() == 0 ? 0 : found->cell(0, 0).toLongLong();
  }
  return true;
}

RowVersions* versionsToCompare(RowVersions& loaded, int key) {
  return key != 0 && !loaded.empty() && loaded.front().key == key ? &loaded : nullptr;
}

void layRowVersionTriggers(Connection& connection, const std::vector<VersionedTable>& tables) {
  // The mark is a sequence: taking a number never waits on another desk's transaction. It is
  // taken at commit (a deferred trigger), so a list reloaded meanwhile still finds it moved.
  connection.executeScript(QStringLiteral(
      "CREATE SEQUENCE IF NOT EXISTS Row_Changes;\n"
      "CREATE OR REPLACE FUNCTION Udf_NextRowVersion() RETURNS trigger LANGUAGE plpgsql AS $$\n"
      "BEGIN\n  NEW.Row_Version := OLD.Row_Version + 1;\n  RETURN NEW;\nEND $$;\n"
      "CREATE OR REPLACE FUNCTION Udf_NoteRowChange() RETURNS trigger LANGUAGE plpgsql AS $$\n"
      "BEGIN\n  PERFORM nextval('Row_Changes');\n  RETURN NULL;\nEND $$;"));
  for (const VersionedTable& table : tables) {
    checkName(table.table);
    const QString version = QStringLiteral("Tr_%1_RowVersion").arg(table.table);
    const QString change = QStringLiteral("Tr_%1_Changes").arg(table.table);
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

bool readChangeMark(const QString& connectionString, std::int64_t& mark, QString& error) {
  Command command(connectionString);
  const auto found = command.executeStatement(
      QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM Row_Changes"), {});
  error = command.SQLError();
  if (!found || found->rowCountUnfiltered() == 0) return false;
  mark = found->cell(0, 0).toLongLong();
  return true;
}

void lockAtReadVersions(Connection& connection, const RowVersions& rows) {
  for (const RowVersion& row : rows) {
    // NO KEY: a receipt line or loan naming the row may still be stored meanwhile.
    const Recordset found = connection.execute(versionSql(row, " FOR NO KEY UPDATE"), {Value::integer(row.key)});
    const bool gone = found.rowCountUnfiltered() == 0;
    if (gone && row.goneAnsweredByCall) continue;
    if (gone || (row.version != 0 && found.cell(0, 0).toLongLong() != row.version))
      throw DbError(changedAtAnotherDeskText(), QStringLiteral("P0001"));
  }
}

void noteSavedVersions(Connection& connection, RowVersions& rows) {
  for (RowVersion& row : rows) {
    const Recordset found = connection.execute(versionSql(row, ""), {Value::integer(row.key)});
    row.version = found.rowCountUnfiltered() == 0 ? 0 : found.cell(0, 0).toLongLong();
  }
}

}  // namespace db

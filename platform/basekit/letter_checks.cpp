/*
 * Puts letter limits on table columns as CHECK constraints and reads them back from the database's
 * catalogue. layLetterChecks creates the counting function first, because each constraint calls
 * it, then lays the constraint and its comment column by column. The number in the constraint's
 * definition is the stored limit, and letterLimits parses it from there.
 */
#include "letter_checks.h"

#include <QRegularExpression>
#include "Connection.h"
#include "DbError.h"
#include "Recordset.h"
#include "letters.h"

namespace basekit {
namespace {

// Names come from the program's own code, never from a user.
void checkName(const QString& name) {
  // Table and column names are pasted into DDL, which takes no parameters for them, so anything
  // but a plain identifier is refused before a statement is built.
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!pattern.match(name).hasMatch()) throw db::DbError(QStringLiteral("invalid column name: ") + name);
}

}  // namespace

std::vector<LetterColumn> numberedColumns(const QString& table, const QString& stem, int count, int letters,
                                          const QString& label) {
  std::vector<LetterColumn> columns;
  for (int n = 1; n <= count; ++n) columns.push_back({table, stem + QString::number(n), letters, label});
  return columns;
}

void layLetterChecks(db::Connection& connection, const std::vector<LetterColumn>& columns) {
  // Replaced in place: the checks of the other parts depend on it.
  connection.executeScript(QStringLiteral("CREATE OR REPLACE FUNCTION Udf_Letters(p_Text text) RETURNS integer "
                                          "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $body$ SELECT %1 $body$;")
                               .arg(databaseLetterCountSql(QStringLiteral("p_Text"))));
  for (const LetterColumn& c : columns) {
    checkName(c.table);
    checkName(c.column);
    const QString name = QStringLiteral("CK_%1_%2_Letters").arg(c.table, c.column);
    // Dropping first lets the same column be laid again with another limit. Adding the check then
    // tests the rows already stored and fails if one is too long.
    connection.execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(c.table, name));
    connection.execute(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (Udf_Letters(%3) <= %4)")
                           .arg(c.table, name, c.column, QString::number(c.letters)));
    const db::Recordset comment = connection.execute(
        QStringLiteral("SELECT format('COMMENT ON CONSTRAINT %I ON %I IS %L', $1::text, $2::text, $3::text)"),
        {db::Value::text(name.toLower()), db::Value::text(c.table.toLower()),
         db::Value::text(QStringLiteral("%1 is longer than %2 letters..").arg(c.label, QString::number(c.letters)))});
    connection.executeScript(comment.cell(0, 0).toString());
  }
}

std::map<QString, int> letterLimits(db::Connection& connection, const QString& table) {
  // A definition containing "<= 50" gives 50. An unknown table makes to_regclass null, so no row
  // matches and the map is empty.
  const db::Recordset rows = connection.execute(
      QStringLiteral("SELECT lower(a.attname::text), substring(pg_get_constraintdef(c.oid) FROM '<=\\s*(\\d+)')::integer "
                     "FROM pg_constraint c JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1] "
                     "WHERE c.conrelid = to_regclass(lower($1)) AND c.contype = 'c' AND c.conname ILIKE '%\\_letters'"),
      {db::Value::text(table)});
  std::map<QString, int> limits;
  for (int row = 0; row < rows.rowCountUnfiltered(); ++row)
    limits[rows.cell(row, 0).toString()] = rows.cell(row, 1).toInt();
  return limits;
}

}  // namespace basekit

/*
 * Lays one partial unique index per key rule and turns a violation of it back into the program's
 * own message. For each rule, layOne finds the rows that share a key, builds a condition that
 * leaves out all but the first, then creates the index and stores the message as its comment. When
 * a save later fails, uniqueKeyText goes from the error's constraint name to that comment. A
 * server-side function, laid apart from the indexes, tests keys before a save.
 */
#include "unique_keys.h"

#include <QRegularExpression>
#include "Connection.h"
#include "DbError.h"

namespace db {

namespace {

const QString UniqueViolation = QStringLiteral("23505");
const QString CheckViolation = QStringLiteral("23514");

// Names and expressions come from the program's own code, never from a user.
void checkName(const QString& name) {
  // Names are pasted into the SQL unquoted, so they must be plain identifiers: "Party_ID" passes,
  // while a name with a space, a dot or a quote throws.
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!pattern.match(name).hasMatch()) throw DbError(QStringLiteral("invalid key name: ") + name);
}

QString whereClause(const QString& condition) {
  return condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
}

// The text is split at every comma and each part must be a plain name, so an expression such as
// lower(Party_ID) throws here.
QStringList keyColumns(const UniqueKey& key) {
  QStringList columns;
  for (const QString& column : key.columns.split(QLatin1Char(','))) {
    columns << column.trimmed();
    checkName(columns.last());
  }
  return columns;
}

// Serial, shown key and the group's first serial of every row sharing a key with another.
Recordset sharedRows(Connection& connection, const UniqueKey& key) {
  // The windows give each row its group's lowest serial and size: serials 4, 7 and 9 with one key
  // all get first 4 and sharing 3. One arg call fills every marker in a single pass, so a percent
  // sign inside a condition is not taken for a marker.
  const QString rows = QStringLiteral("SELECT %1 AS serial, (%2)::text AS shown, "
                                      "min(%1) OVER (PARTITION BY %3) AS first, "
                                      "count(*) OVER (PARTITION BY %3) AS sharing FROM %4%5")
                           .arg(key.serialColumn, key.shown, key.columns, key.table, whereClause(key.where));
  // A window's result cannot be tested in its own WHERE, hence the outer query. The order brings
  // each group's first row ahead of its others, which layOne relies on.
  return connection.execute(QStringLiteral("SELECT serial, shown, first FROM (") + rows +
                            QStringLiteral(") r WHERE sharing > 1 ORDER BY first, serial"));
}

// The index's condition for the rows left out: each is out while it keeps the key it shares (its
// key's values quoted by the server), so a rename puts it under the rule again.
QStringList leftOutConditions(Connection& connection, const UniqueKey& key, const QStringList& leftOut) {
  if (leftOut.isEmpty()) return {};
  const QStringList columns = keyColumns(key);
  QStringList quoted;
  // The server returns each value as an SQL literal, or the word NULL, ready to paste into the
  // index condition, which cannot take bound values.
  for (const QString& column : columns) quoted << QStringLiteral("quote_nullable(%1::text)").arg(column);
  // The serials travel as one array literal: 7 and 9 become {7,9}.
  const Recordset rows = connection.execute(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ANY($1::text::integer[])")
                                                .arg(key.serialColumn, quoted.join(QStringLiteral(", ")), key.table),
                                            {Value::text(QLatin1Char('{') + leftOut.join(QLatin1Char(',')) + QLatin1Char('}'))});
  QStringList conditions;
  for (int row = 0; row < rows.rowCountUnfiltered(); ++row) {
    QStringList same{QStringLiteral("%1 = %2").arg(key.serialColumn).arg(rows.cell(row, 0).toInt())};
    // A plain = against NULL would never be true, so a left-out row with a NULL in its key would
    // not match its own exception. Serial 7 with key value 'A' gives NOT (serial = 7 AND column IS
    // NOT DISTINCT FROM 'A').
    for (int c = 0; c < columns.size(); ++c)
      same << QStringLiteral("%1 IS NOT DISTINCT FROM %2").arg(columns[c], rows.cell(row, c + 1).toString());
    conditions << QStringLiteral("NOT (%1)").arg(same.join(QStringLiteral(" AND ")));
  }
  return conditions;
}

std::vector<SharedKey> layOne(Connection& connection, const UniqueKey& key) {
  checkName(key.index);
  checkName(key.table);
  checkName(key.serialColumn);
  // The shared rows must be known before the index is created, since CREATE UNIQUE INDEX fails on
  // duplicates that its condition does not exclude.
  const Recordset shared = sharedRows(connection, key);
  std::vector<SharedKey> report;
  QStringList leftOut;
  for (int row = 0; row < shared.rowCountUnfiltered(); ++row) {
    const int serial = shared.cell(row, 0).toInt();
    const int first = shared.cell(row, 2).toInt();
    // The row whose serial equals first opens a new report entry, and the rows after it join that
    // entry. Serials 4, 7 and 9 give one entry listing all three, with 7 and 9 left out of the
    // index.
    if (serial == first)
      report.push_back({key.label, shared.cell(row, 1).toString(), key.table, key.serialColumn, {}});
    else
      leftOut << QString::number(serial);
    report.back().serials.push_back(serial);
  }
  QStringList conditions = leftOutConditions(connection, key, leftOut);
  // The parentheses keep an OR in the rule's own condition from binding more loosely than the ANDs
  // joined on after it.
  if (!key.where.isEmpty()) conditions.prepend(QLatin1Char('(') + key.where + QLatin1Char(')'));
  connection.execute(QStringLiteral("DROP INDEX IF EXISTS ") + key.index);
  connection.execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)%4")
                         .arg(key.index, key.table, key.columns, whereClause(conditions.join(QStringLiteral(" AND ")))));
  // The text a violation answers with; the server quotes it.
  const Recordset comment = connection.execute(QStringLiteral("SELECT format('COMMENT ON INDEX %I IS %L', $1::text, $2::text)"),
                                               {Value::text(key.index.toLower()), Value::text(key.duplicateText)});
  connection.executeScript(comment.cell(0, 0).toString());
  return report;
}

// The name is parsed as an SQL identifier, so mixed case needs quotes around it. to_regclass gives
// NULL for an unknown name instead of raising an error.
QString commentOf(Connection& connection, const QString& index) {
  const Recordset text = connection.execute(QStringLiteral("SELECT obj_description(to_regclass($1), 'pg_class')"),
                                            {Value::text(index)});
  return text.rowCountUnfiltered() == 0 ? QString() : text.cell(0, 0).toString();
}

// Here the name is compared as stored, so it is passed without quotes. Tables may have checks of
// the same name, in which case the one with the lowest oid answers.
QString checkCommentOf(Connection& connection, const QString& constraint) {
  const Recordset text = connection.execute(
      QStringLiteral("SELECT obj_description(oid, 'pg_constraint') FROM pg_constraint WHERE conname = $1 AND contype = 'c' "
                     "ORDER BY oid LIMIT 1"),
      {Value::text(constraint)});
  return text.rowCountUnfiltered() == 0 ? QString() : text.cell(0, 0).toString();
}

// The record's own keys are read before the save changes them. The keys are bound; the names
// and the scope come from the procedures' own texts.
const char* const KeyRule = R"(
CREATE OR REPLACE FUNCTION Udf_KeyTaken(p_Table regclass, p_Serial text, p_Sno integer, p_Columns text[],
    p_Keys text[], p_Scope text DEFAULT 'true', p_ScopeValues integer[] DEFAULT '{}')
RETURNS boolean LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_Held text[];
  v_New text[];
  v_Taken boolean;
BEGIN
  IF coalesce(p_Sno, 0) <> 0 THEN
    EXECUTE format('SELECT ARRAY[%s]::text[] FROM %s WHERE %I = $1',
                   (SELECT string_agg(format('%I::text', lower(c)), ', ') FROM unnest(p_Columns) c),
                   p_Table, lower(p_Serial))
      INTO v_Held USING p_Sno;
  END IF;
  v_Held := array_remove(coalesce(v_Held, '{}'), NULL);
  SELECT array_agg(DISTINCT k) INTO v_New FROM unnest(p_Keys) k WHERE coalesce(k, '') <> '' AND NOT k = ANY(v_Held);
  IF v_New IS NULL THEN
    RETURN false;
  END IF;
  EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE %I <> $1 AND (%s) AND (%s))', p_Table, lower(p_Serial),
                 (SELECT string_agg(format('%I = ANY($2)', lower(c)), ' OR ') FROM unnest(p_Columns) c), p_Scope)
    INTO v_Taken USING coalesce(p_Sno, 0), v_New, p_ScopeValues;
  RETURN v_Taken;
END $$;
)";

}  // namespace

// Rules are laid in the order given; an error in one leaves this loop at once, and the rules after
// it are not laid.
std::vector<SharedKey> layUniqueKeys(Connection& connection, const std::vector<UniqueKey>& keys) {
  std::vector<SharedKey> report;
  for (const UniqueKey& key : keys) {
    std::vector<SharedKey> shared = layOne(connection, key);
    report.insert(report.end(), shared.begin(), shared.end());
  }
  return report;
}

// The function can be laid again over itself. A serial of 0 or NULL means a new record that holds
// nothing yet. If record 5 holds A and saves A and B, only B is looked for in other rows, and a
// key moved between the record's own key columns is not tested.
void layKeyRule(Connection& connection) { connection.executeScript(QString::fromUtf8(KeyRule)); }

QString uniqueKeyText(const DbError& error, const QString& connectionString, Connection* usable) {
  const bool unique = error.sqlState() == UniqueViolation;
  if ((!unique && error.sqlState() != CheckViolation) || error.constraintName().isEmpty()) return {};
  // The error names the index as stored, so it is quoted to keep its case, with inner quotes
  // doubled: a"b becomes "a""b".
  const QString index = QStringLiteral("\"%1\"").arg(QString(error.constraintName()).replace(QLatin1Char('"'), QLatin1String("\"\"")));
  const auto textOn = [&](Connection& connection) {
    return unique ? commentOf(connection, index) : checkCommentOf(connection, error.constraintName());
  };
  try {
    // A failed transaction refuses further statements until it is rolled back, so the text is then
    // read on a separate connection.
    if (usable && usable->isOpen() && !usable->inFailedTransaction() && !usable->isBroken()) return textOn(*usable);
    Connection own;
    own.open(connectionString);
    return textOn(own);
  } catch (const DbError&) {
    // A failed lookup must not replace the save's own error, so it counts as no text. A failure on
    // the usable connection is not tried again on another.
    return {};
  }
}

}  // namespace db

#include "unique_keys.h"

#include <QRegularExpression>
#include "Connection.h"
#include "DbError.h"

namespace db {

namespace {

const QString UniqueViolation = QStringLiteral("23505");

// Names and expressions come from the program's own code, never from a user.
void checkName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!pattern.match(name).hasMatch()) throw DbError(QStringLiteral("invalid key name: ") + name);
}

QString whereClause(const QString& condition) {
  return condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
}

// Serial, shown key and the group's first serial of every row sharing a key with another.
Recordset sharedRows(Connection& connection, const UniqueKey& key) {
  const QString rows = QStringLiteral("SELECT %1 AS serial, (%2)::text AS shown, "
                                      "min(%1) OVER (PARTITION BY %3) AS first, "
                                      "count(*) OVER (PARTITION BY %3) AS sharing FROM %4%5")
                           .arg(key.serialColumn, key.shown, key.columns, key.table, whereClause(key.where));
  return connection.execute(QStringLiteral("SELECT serial, shown, first FROM (") + rows +
                            QStringLiteral(") r WHERE sharing > 1 ORDER BY first, serial"));
}

QStringList layOne(Connection& connection, const UniqueKey& key) {
  checkName(key.index);
  checkName(key.table);
  checkName(key.serialColumn);
  const Recordset shared = sharedRows(connection, key);
  QStringList report;
  QStringList leftOut;
  QStringList serials;
  QString shown;  // the key as the group's first record shows it
  for (int row = 0; row < shared.rowCountUnfiltered(); ++row) {
    const int serial = shared.cell(row, 0).toInt();
    const int first = shared.cell(row, 2).toInt();
    if (serials.isEmpty()) shown = shared.cell(row, 1).toString();
    serials << QString::number(serial);
    if (serial != first) leftOut << QString::number(serial);
    const bool lastOfGroup = row + 1 == shared.rowCountUnfiltered() || shared.cell(row + 1, 2).toInt() != first;
    if (lastOfGroup) {
      report << QStringLiteral("%1 %2 is shared by %3 %4").arg(key.label, shown, key.table,
                                                             serials.join(QStringLiteral(", ")));
      serials.clear();
    }
  }
  QStringList conditions;
  if (!key.where.isEmpty()) conditions << QLatin1Char('(') + key.where + QLatin1Char(')');
  if (!leftOut.isEmpty())
    conditions << QStringLiteral("%1 <> ALL ('{%2}'::integer[])").arg(key.serialColumn, leftOut.join(QLatin1Char(',')));
  connection.execute(QStringLiteral("DROP INDEX IF EXISTS ") + key.index);
  connection.execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)%4")
                         .arg(key.index, key.table, key.columns, whereClause(conditions.join(QStringLiteral(" AND ")))));
  // The text a violation answers with; the server quotes it.
  const Recordset comment = connection.execute(QStringLiteral("SELECT format('COMMENT ON INDEX %I IS %L', $1::text, $2::text)"),
                                               {Value::text(key.index.toLower()), Value::text(key.duplicateText)});
  connection.executeScript(comment.cell(0, 0).toString());
  return report;
}

QString commentOf(Connection& connection, const QString& index) {
  const Recordset text = connection.execute(QStringLiteral("SELECT obj_description(to_regclass($1), 'pg_class')"),
                                            {Value::text(index)});
  return text.rowCountUnfiltered() == 0 ? QString() : text.cell(0, 0).toString();
}

}  // namespace

QStringList layUniqueKeys(Connection& connection, const std::vector<UniqueKey>& keys) {
  QStringList report;
  for (const UniqueKey& key : keys) report << layOne(connection, key);
  return report;
}

QString uniqueKeyText(const DbError& error, const QString& connectionString, Connection* usable) {
  if (error.sqlState() != UniqueViolation || error.constraintName().isEmpty()) return {};
  const QString index = QStringLiteral("\"%1\"").arg(QString(error.constraintName()).replace(QLatin1Char('"'), QLatin1String("\"\"")));
  try {
    if (usable && usable->isOpen() && !usable->inFailedTransaction() && !usable->isBroken())
      return commentOf(*usable, index);
    Connection own;
    own.open(connectionString);
    return commentOf(own, index);
  } catch (const DbError&) {
    return {};
  }
}

}  // namespace db

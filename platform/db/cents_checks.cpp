/*
 * Lays CHECK constraints that hold amount columns to two decimals, and takes them off again. For
 * each check, layOne reads the rows that already break the rule, builds a condition that exempts
 * them by key, replaces the constraint and attaches the text as its comment. The rows must be read
 * first, since both the condition and the returned report come from them.
 */
#include "cents_checks.h"

#include <QRegularExpression>
#include "Connection.h"
#include "DbError.h"
#include "cents.h"

namespace db {

namespace {

// Names come from the program's own code, never from a user.
void checkName(const QString& name) {
  // Identifiers cannot be bound as parameters, so they go into the SQL unquoted and are matched
  // here first.
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!pattern.match(name).hasMatch()) throw DbError(QStringLiteral("invalid check name: ") + name);
}

// Columns A and B give "A = round(A, 2) AND B = round(B, 2)"; 90.1230 fails, since it rounds to
// 90.12.
QString inCents(const CentsCheck& check) {
  QStringList terms;
  for (const AmountColumn& c : check.columns) terms << QStringLiteral("%1 = round(%1, 2)").arg(c.column);
  return terms.join(QStringLiteral(" AND "));
}

QStringList layOne(Connection& connection, const CentsCheck& check) {
  checkName(check.name);
  checkName(check.table);
  checkName(check.serialColumn);
  QStringList columns;
  for (const AmountColumn& c : check.columns) {
    checkName(c.column);
    columns << c.column + QStringLiteral("::text");
  }
  const Recordset rows = connection.execute(QStringLiteral("SELECT t.%1, coalesce((%2)::text, ''), %3 FROM %4 t "
                                                           "WHERE NOT (%5) ORDER BY t.%1")
                                                .arg(check.serialColumn, check.shown, columns.join(QStringLiteral(", ")),
                                                     check.table, inCents(check)));
  QStringList report;
  QStringList leftOut;
  for (int row = 0; row < rows.rowCountUnfiltered(); ++row) {
    leftOut << rows.cell(row, 0).toString();
    QStringList amounts;
    for (size_t i = 0; i < check.columns.size(); ++i) {
      // Result columns 0 and 1 hold the key and the shown text, so the amounts start at 2.
      const QString text = rows.cell(row, static_cast<int>(i) + 2).toString();
      const auto amount = core::Money::parseNumeric(text);
      if (!amount || !core::isWholeCents(*amount)) amounts << check.columns[i].label + u' ' + text;
    }
    report << rows.cell(row, 1).toString() + QStringLiteral(": ") + amounts.join(QStringLiteral(", "));
  }
  QString condition = QLatin1Char('(') + inCents(check) + QLatin1Char(')');
  // ADD CONSTRAINT tests the rows already stored and would fail on these. Keys 7 and 12 of a
  // column Id add "OR Id = ANY ('{7,12}'::integer[])".
  if (!leftOut.isEmpty())
    condition += QStringLiteral(" OR %1 = ANY ('{%2}'::integer[])").arg(check.serialColumn, leftOut.join(QLatin1Char(',')));
  connection.execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(check.table, check.name));
  connection.execute(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (%3)").arg(check.table, check.name, condition));
  // The text a violation answers with; the server quotes it.
  const Recordset comment = connection.execute(
      QStringLiteral("SELECT format('COMMENT ON CONSTRAINT %I ON %I IS %L', $1::text, $2::text, $3::text)"),
      {Value::text(check.name.toLower()), Value::text(check.table.toLower()), Value::text(CentsText)});
  connection.executeScript(comment.cell(0, 0).toString());
  return report;
}

}  // namespace

// Uses only the name and table of each check; a constraint that is not there is passed over.
void dropCentsChecks(Connection& connection, const std::vector<CentsCheck>& checks) {
  for (const CentsCheck& check : checks) {
    checkName(check.name);
    checkName(check.table);
    connection.execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(check.table, check.name));
  }
}

QStringList layCentsChecks(Connection& connection, const std::vector<CentsCheck>& checks) {
  QStringList report;
  for (const CentsCheck& check : checks) report << layOne(connection, check);
  return report;
}

}  // namespace db

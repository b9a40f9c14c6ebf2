/*
 * Runs reads against the scratch database, each on a fresh connection; intValue builds on value,
 * which builds on query.
 */
#include "Connection.h"
#include "TestDatabase.h"

namespace testsupport {

db::Recordset ScratchDatabase::query(const QString& sql, const db::Params& params) const {
  db::Connection connection;
  connection.open(connectionString());
  return connection.execute(sql, params);
}

QString ScratchDatabase::value(const QString& sql, const db::Params& params) const {
  db::Recordset rows = query(sql, params);
  // No row gives a null string, which intValue turns into 0.
  if (rows.RecordCount() == 0) return {};
  rows.MoveFirst();
  return rows.Fields(0).toText();
}

int ScratchDatabase::intValue(const QString& sql, const db::Params& params) const {
  return value(sql, params).toInt();
}

}  // namespace testsupport

#include "Connection.h"
#include "TestDatabase.h"

namespace testsupport {

db::Recordset ScratchDatabase::query(const QString& sql, const db::Params& params) const {
  db::Connection connection;
  connection.open(connectionString());
  return connection.execute(sql, params);
}

}  // namespace testsupport

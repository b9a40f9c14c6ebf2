/*
 * Replaces the old-form passwords of one table, row by row, with what
 * basekit::storedFromOldEncoding makes of them. The key column must hold integers that identify a
 * single row, as the UPDATE finds its row by that value.
 */
#include "password_upgrade.h"
#include "clsDbServer.h"
#include "password_hash.h"

namespace company {

void hashOldPasswords(const QString& cnn, const QString& table, const QString& keyColumn,
                      const QString& passwordColumn) {
  clsDbServer& server = clsDbServer::shared();
  const auto rows = server.OpenRecordset(QStringLiteral("SELECT %1, %2 FROM %3").arg(keyColumn, passwordColumn, table), cnn);
  const QString update = QStringLiteral("UPDATE %1 SET %2 = $1 WHERE %3 = $2").arg(table, passwordColumn, keyColumn);
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    const QString stored = rows->Fields(passwordColumn).toText();
    const QString hashed = basekit::storedFromOldEncoding(stored);
    // Text that comes back unchanged needs no write.
    if (hashed != stored)
      server.Execute(update, cnn, true, {db::Value::text(hashed), db::Value::integer(rows->Fields(keyColumn).toInt())});
  }
}

}  // namespace company

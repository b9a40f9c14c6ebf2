/*
 * Runs server-wide statements on a connection the caller has already opened. Names travel as bound
 * values where SQL compares them, and through quotedIdentifier where they stand as identifiers.
 * CREATE and DROP DATABASE cannot run inside a transaction, so the connection must have none open.
 */
#include "database_admin.h"
#include <libpq-fe.h>
#include <QElapsedTimer>
#include <QThread>
#include "Connection.h"
#include "ConnectionPool.h"
#include "match_key.h"

namespace basekit {

QString quotedIdentifier(db::Connection& connection, const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  char* quoted = PQescapeIdentifier(connection.handle(), utf8.constData(), static_cast<size_t>(utf8.size()));
  if (!quoted) throw db::DbError(QString::fromUtf8(PQerrorMessage(connection.handle())).trimmed());
  const QString result = QString::fromUtf8(quoted);
  // libpq allocated this text, so PQfreemem must release it, after the copy into the QString.
  PQfreemem(quoted);
  return result;
}

bool databaseExists(db::Connection& maintenance, const QString& name) {
  return maintenance.execute(DatabaseExistsSql, {db::Value::text(name)}).RecordCount() > 0;
}

void createDatabase(db::Connection& maintenance, const QString& name) {
  if (const QString refusal = keyServerRefusal(maintenance); !refusal.isEmpty()) throw db::DbError(refusal);
  maintenance.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                     "ICU_LOCALE 'und'")
                          .arg(quotedIdentifier(maintenance, name)));
}

void dropDatabase(db::Connection& maintenance, const QString& name) {
  // PostgreSQL refuses to drop a database with open sessions, and idle pooled connections count as
  // sessions.
  db::ConnectionPool::instance().closeIdle(name);
  maintenance.execute(QStringLiteral("DROP DATABASE %1").arg(quotedIdentifier(maintenance, name)));
}

int otherSessions(db::Connection& maintenance, const QString& name, int settleMs) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    db::Recordset rows = maintenance.execute(
        QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = $1 AND pid <> pg_backend_pid() "
                       "AND backend_type = 'client backend'"),
        {db::Value::text(name)});
    rows.MoveFirst();
    const int count = rows.Fields(0).toInt();
    // Tested after counting, so a settleMs of 0 still asks once; 3000 asks about every 50 ms for
    // three seconds.
    if (count == 0 || waited.elapsed() >= settleMs) return count;
    QThread::msleep(50);
  }
}

}  // namespace basekit

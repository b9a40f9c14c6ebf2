/*
 * Turns a target into the connection string of an empty or newly created database, doing the
 * existence check, drop and creation from the server's postgres database, because PostgreSQL
 * cannot drop the database a session is connected to.
 */
#include "target_database.h"

#include "Connection.h"
#include "ConnectionString.h"
#include "company_book.h"
#include "database_admin.h"
#include "made_here.h"

namespace devtools {

namespace {

// Counts the relations in schema public, such as tables, views and sequences; a database holding
// only functions there still counts as empty.
bool holdsObjects(const QString& cnn) {
  db::Connection connection;
  connection.open(cnn);
  const db::Recordset rows = connection.execute(QStringLiteral(
      "SELECT count(*) AS n FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace "
      "WHERE s.nspname = 'public'"));
  return rows.cell(0, 0).toInt() > 0;
}

}  // namespace

QString prepareTargetDatabase(const QString& target, bool replace) {
  try {
    db::ConnectionString parts =
        db::ConnectionString::parse(target.contains(QLatin1Char('=')) ? target : QStringLiteral("dbname=") + target);
    const QString name = parts.databaseName();
    if (name.isEmpty()) throw BookError(QStringLiteral("no database named in ") + target);
    // Taken before dbname is switched to postgres, so the returned string still names the target.
    const QString cnn = parts.toString();
    parts.values.insert(QStringLiteral("dbname"), QStringLiteral("postgres"));
    db::Connection maintenance;
    maintenance.open(parts.toString());
    if (basekit::databaseExists(maintenance, name)) {
      // An empty database is handed back without being marked, whatever replace says.
      if (!holdsObjects(cnn)) return cnn;
      if (!replace) throw BookError(QStringLiteral("database %1 is not empty (--replace drops it)").arg(name));
      // Only a book made here is dropped: never another's of the same name.
      if (!madeHere(maintenance, name))
        throw BookError(QStringLiteral("database %1 was not made by the developer programs: it is not dropped").arg(name));
      basekit::dropDatabase(maintenance, name);
    }
    basekit::createDatabase(maintenance, name);
    // The mark is what lets a later run with replace drop this database.
    markMadeHere(maintenance, name);
    return cnn;
  } catch (const db::DbError& error) {
    throw BookError(error.message());
  }
}

}  // namespace devtools

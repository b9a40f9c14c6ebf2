#pragma once
// Database-level statements on a maintenance connection. Names are real (lower-case,
// checked) database names; they are quoted anyway, since identifiers cannot be bound.
#include <QString>

namespace db {
class Connection;
}

namespace basekit {

// Whether a database of that name exists ($1), asked of any database of the server; whether a
// database holds the upgrade copy's schema ($1), asked of that database.
inline const QString DatabaseExistsSql = QStringLiteral("SELECT 1 FROM pg_database WHERE datname = $1");
inline const QString UpgradeCopyExistsSql = QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = $1");

QString quotedIdentifier(db::Connection& connection, const QString& name);
bool databaseExists(db::Connection& maintenance, const QString& name);
// Creates with ICU's root collation (names sort without regard to case). A server whose keys
// would differ from the program's (keyServerRefusal) is refused before anything is made, the
// refusal's plain text in the thrown db::DbError.
void createDatabase(db::Connection& maintenance, const QString& name);
// Closes our idle connections to it first; refused while another session uses it.
void dropDatabase(db::Connection& maintenance, const QString& name);
// Client sessions other than ours connected to the database. A client that has just
// disconnected stays listed until its server process ends, so the count is taken again
// for up to `settleMs` while it is above zero. Server workers (autovacuum) are not
// counted: the server stops them itself before a rename or drop.
int otherSessions(db::Connection& maintenance, const QString& name, int settleMs = 0);

}  // namespace basekit

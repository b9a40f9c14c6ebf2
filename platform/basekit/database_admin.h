#pragma once
// Database-level statements on a maintenance connection. Names are real (lower-case,
// checked) database names; they are quoted anyway, since identifiers cannot be bound.
#include <QString>

namespace db {
class Connection;
}

namespace basekit {

QString quotedIdentifier(db::Connection& connection, const QString& name);
bool databaseExists(db::Connection& maintenance, const QString& name);
// Creates with ICU collation (names sort without regard to case); a server without ICU
// gets its default collation and the answer says so. Throws db::DbError.
QString createDatabase(db::Connection& maintenance, const QString& name);
// Closes our idle connections to it first; refused while another session uses it.
void dropDatabase(db::Connection& maintenance, const QString& name);
// Client sessions other than ours connected to the database. A client that has just
// disconnected stays listed until its server process ends, so the count is taken again
// for up to `settleMs` while it is above zero. Server workers (autovacuum) are not
// counted: the server stops them itself before a rename or drop.
int otherSessions(db::Connection& maintenance, const QString& name, int settleMs = 0);

}  // namespace basekit

#pragma once
// The server password kept where PostgreSQL keeps such passwords: a libpq password file
// (hostname:port:database:username:password per line) in the program folder, readable by its
// owner only. Every connection to an office server names it through libpq's passfile, so psql
// and pg_dump given the same file (PGPASSFILE) log on as the program does.
#include <QString>

namespace basekit {

QString passwordFilePath();  // programFolder()/pgpass

// The line a password belongs to: the server's host and port as the connection names them
// (a socket folder counts as "localhost", no port as 5432) and the user ("*": any).
struct PasswordFileKey {
  QString host;
  QString port;
  QString user;
};

// The password of the line for the key, empty when the file has none.
QString readServerPassword(const PasswordFileKey& key);
// Replaces the line for the key (an empty password removes it) and keeps the other lines.
// The file is written whole and put in place already closed to others. False with the reason.
bool writeServerPassword(const PasswordFileKey& key, const QString& password, QString* error);

}  // namespace basekit

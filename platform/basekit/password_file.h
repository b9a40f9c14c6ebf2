#pragma once
// The server password kept where PostgreSQL keeps such passwords: a libpq password file
// (hostname:port:database:username:password per line) in the program folder, readable by its
// owner only. Every connection to an office server names it through libpq's passfile, so psql
// and pg_dump given the same file (PGPASSFILE) log on as the program does.
#include <vector>
#include <QString>
#include "server_settings.h"

namespace basekit {

QString passwordFilePath();  // programFolder()/pgpass

// The line a password belongs to: the server's host and port as libpq looks them up and the
// user ("*": any).
struct PasswordFileKey {
  QString host;
  QString port;
  QString user;
};

// The key libpq looks up for a server named by a connection: the host as named, but
// "localhost" for no host and for libpq's own default socket folder (a socket folder given by
// another path is looked up as that path); the port as named, 5432 when none.
PasswordFileKey passwordFileKeyFor(const ServerAddress& address, const QString& user);
// One key for each server an office server's connections name (the primary's first).
std::vector<PasswordFileKey> passwordFileKeys(const ServerSettings& settings);

// The password of the line for the key, empty when the file has none.
QString readServerPassword(const PasswordFileKey& key);
// Replaces the line for each key (an empty password removes them) and keeps the other lines.
// The file is written whole and put in place already closed to others. A password holding a
// line break is refused (libpq reads the file line by line). False with the reason.
bool writeServerPassword(const std::vector<PasswordFileKey>& keys, const QString& password, QString* error);
// Why the password file cannot hold the password, empty when it can.
QString passwordFileRefusal(const QString& password);

}  // namespace basekit

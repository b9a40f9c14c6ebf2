#pragma once
// How the server settings and a database name become a libpq connection string.
#include <QString>
#include <vector>

namespace basekit {

// Encryption of the connection to an office server: Off asks for nothing (libpq's "prefer":
// TLS when the server offers it), On insists on TLS ("require"), Verify also checks the
// server's certificate and name against a CA certificate file ("verify-full").
enum class TlsMode { Off, On, Verify };

struct ServerSettings {
  QString serverName;          // host[:port] or a socket folder
  QString userName;            // the database role; empty: the system login's own name
  bool useSqlExpress = false;  // the program's own server on this computer
  QString providerName;        // folder of the server programs for the own server; empty finds them
  TlsMode tls = TlsMode::Off;
  QString caFile;              // the CA certificate Verify checks the server's certificate with
  // An office server's streaming standby, host[:port]; empty when there is none. Connections
  // name both servers and take whichever is the primary, so a promoted standby is found.
  QString standbyName;
  bool reportsFromStandby = false;  // report and list reads prefer the standby
};

// The host and port a server name stands for; the port is empty when the name has none.
struct ServerAddress {
  QString host;
  QString port;
};
ServerAddress serverAddressOf(const QString& serverName);
// The servers an office server's connections name, the primary first, each with its port
// (5432 when the name gives none); none for the program's own server.
std::vector<ServerAddress> officeServerAddresses(const ServerSettings& settings);

// How long a connection waits for a server that does not answer.
inline constexpr int ConnectSeconds = 10;

// The schema that stands for the upgrade copy "X_Upt" inside X.
inline const QString UpgradeSchema = QStringLiteral("zav_upt");

struct DatabaseName {
  QString real;              // lower case; "master" is "postgres"; "x_upt" is "x"
  bool upgradeCopy = false;  // the name ended in "_Upt"
  bool valid = false;        // [a-z0-9_]{1,63}
};
DatabaseName mapDatabaseName(const QString& name);
bool isSystemDatabase(const QString& realName);

QString localServerFolder();  // programFolder()/pgserver
// No password in it: an office server's password comes from the password file. With a standby
// named, the string names both servers and takes the one that accepts saves.
QString connectionStringFor(const QString& database, const ServerSettings& settings);
// The string report and list reads use: with reports from the standby chosen, the standby when
// one answers and the primary otherwise; else the same as connectionStringFor.
QString reportConnectionStringFor(const QString& database, const ServerSettings& settings);
// A working connection string turned into the report one under the settings (the same string
// when reports stay on the primary).
QString reportConnectionString(const QString& workingString, const ServerSettings& settings);

}  // namespace basekit

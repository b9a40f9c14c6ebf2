#pragma once
// How the five server settings and a database name become a libpq connection string.
#include <QString>

namespace basekit {

struct ServerSettings {
  QString serverName;
  bool ntAuthentication = true;
  QString password;
  bool useSqlExpress = true;
  QString providerName;
};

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
QString connectionStringFor(const QString& database, const ServerSettings& settings);

}  // namespace basekit

#include "server_settings.h"
#include <unistd.h>
#include <QRegularExpression>
#include "ConnectionString.h"
#include "LocalServer.h"
#include "password_file.h"
#include "program_folder.h"

namespace basekit {

DatabaseName mapDatabaseName(const QString& name) {
  static const QRegularExpression allowed(QStringLiteral("^[a-z0-9_]{1,63}$"));
  DatabaseName mapped;
  mapped.real = name.trimmed().toLower();
  if (mapped.real == QLatin1String("master")) mapped.real = QStringLiteral("postgres");
  if (mapped.real.endsWith(QLatin1String("_upt")) && mapped.real.size() > 4) {
    mapped.real.chop(4);
    mapped.upgradeCopy = true;
  }
  mapped.valid = allowed.match(mapped.real).hasMatch();
  return mapped;
}

bool isSystemDatabase(const QString& realName) {
  return realName == QLatin1String("postgres") || realName == QLatin1String("template0") ||
         realName == QLatin1String("template1");
}

// As root the server runs as the system user postgres, which cannot pass through root's home
// folder, so root's own local server lives in the system's state folder instead.
QString localServerFolder() {
  if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("ZAVCOL_HOME"))
    return QStringLiteral("/var/lib/zavcol/pgserver");
  return programFolder() + QStringLiteral("/pgserver");
}

ServerAddress serverAddressOf(const QString& serverName) {
  QString server = serverName.trimmed();
  // "host\instance" names a SQL Server instance; PostgreSQL has none.
  if (!server.startsWith(QLatin1Char('/'))) server = server.section(QLatin1Char('\\'), 0, 0);
  static const QRegularExpression withPort(QStringLiteral("^(.*):(\\d+)$"));
  const auto match = withPort.match(server);
  if (match.hasMatch()) return {match.captured(1), match.captured(2)};
  return {server, {}};
}

QString connectionStringFor(const QString& database, const ServerSettings& settings) {
  db::ConnectionString text;
  auto& values = text.values;
  if (settings.useSqlExpress) {
    const db::LocalServer local(localServerFolder(), settings.providerName);
    values.insert(QStringLiteral("host"), local.socketFolder());
    values.insert(QStringLiteral("port"), QString::number(local.port()));
    values.insert(QStringLiteral("user"), local.superUser());
  } else {
    const ServerAddress address = serverAddressOf(settings.serverName);
    if (!address.host.isEmpty()) values.insert(QStringLiteral("host"), address.host);
    if (!address.port.isEmpty()) values.insert(QStringLiteral("port"), address.port);
    if (!settings.userName.isEmpty()) values.insert(QStringLiteral("user"), settings.userName);
    values.insert(QStringLiteral("passfile"), passwordFilePath());
    // Set always, so a PGSSLMODE from outside never decides for the program.
    static const char* const modes[] = {"prefer", "require", "verify-full"};
    values.insert(QStringLiteral("sslmode"), QLatin1String(modes[static_cast<int>(settings.tls)]));
    if (settings.tls == TlsMode::Verify) values.insert(QStringLiteral("sslrootcert"), settings.caFile);
  }
  const DatabaseName name = mapDatabaseName(database);
  values.insert(QStringLiteral("dbname"), name.real);
  if (name.upgradeCopy)
    values.insert(QStringLiteral("options"), QStringLiteral("-c search_path=") + UpgradeSchema);
  values.insert(QStringLiteral("application_name"), QStringLiteral("ZavCol"));
  values.insert(QStringLiteral("connect_timeout"), QStringLiteral("10"));
  return text.toString();
}

}  // namespace basekit

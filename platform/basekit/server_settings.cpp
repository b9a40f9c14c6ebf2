#include "server_settings.h"
#include <unistd.h>
#include <QRegularExpression>
#include <QStringList>
#include "ConnectionString.h"
#include "LocalServer.h"
#include "password_file.h"
#include "program_folder.h"

namespace basekit {
namespace {
const QString TargetSessionKey = QStringLiteral("target_session_attrs");
}  // namespace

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

std::vector<ServerAddress> officeServerAddresses(const ServerSettings& settings) {
  if (settings.useSqlExpress) return {};
  std::vector<ServerAddress> addresses;
  for (const QString& name : {settings.serverName, settings.standbyName}) {
    ServerAddress address = serverAddressOf(name);
    if (address.host.isEmpty()) continue;
    // Named always, so a PGPORT from outside never decides which server (or which password line).
    if (address.port.isEmpty()) address.port = QString::number(db::LocalServer::DefaultPort);
    addresses.push_back(address);
  }
  return addresses;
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
    QStringList hosts;
    QStringList ports;
    for (const ServerAddress& address : officeServerAddresses(settings)) {
      hosts << address.host;
      ports << address.port;
    }
    if (!hosts.isEmpty()) {
      values.insert(QStringLiteral("host"), hosts.join(u','));
      values.insert(QStringLiteral("port"), ports.join(u','));
    }
    // Of a primary and its standby, only the primary takes saves: after a promotion the next
    // connection finds the new one.
    if (hosts.size() > 1) values.insert(TargetSessionKey, QStringLiteral("read-write"));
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
  values.insert(QStringLiteral("connect_timeout"), QString::number(ConnectSeconds));
  return text.toString();
}

QString reportConnectionString(const QString& workingString, const ServerSettings& settings) {
  if (!settings.reportsFromStandby || settings.useSqlExpress || workingString.isEmpty()) return workingString;
  db::ConnectionString text;
  try {
    text = db::ConnectionString::parse(workingString);
  } catch (const std::exception&) {
    return workingString;  // its reads fail with the working string's own error
  }
  if (text.value(TargetSessionKey) != QLatin1String("read-write")) return workingString;
  // A standby when one answers, else the primary: reports never wait for a standby that is down.
  text.values.insert(TargetSessionKey, QStringLiteral("prefer-standby"));
  return text.toString();
}

QString reportConnectionStringFor(const QString& database, const ServerSettings& settings) {
  return reportConnectionString(connectionStringFor(database, settings), settings);
}

}  // namespace basekit

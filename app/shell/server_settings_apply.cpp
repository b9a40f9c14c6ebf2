#include "server_settings_apply.h"
#include "clsDbServer.h"
#include "globals.h"
#include "helpers.h"
#include "password_file.h"

ServerSettingsEntry storedServerSettings() {
  clsDbServer& server = clsDbServer::shared();
  ServerSettingsEntry entry{server.Settings(), {}};
  // A newcomer's OK goes straight to the program's own server.
  if (entry.server.serverName.trimmed().isEmpty() && !entry.server.useSqlExpress) entry.server.useSqlExpress = true;
  if (entry.server.useSqlExpress) {
    if (entry.server.serverName.trimmed().isEmpty()) entry.server.serverName = clsDbServer::LocalServerName();
  } else {
    entry.password = server.LoginPassword();
  }
  return entry;
}

QString testServerSettings(const ServerSettingsEntry& entry) {
  const basekit::ServerSettings& settings = entry.server;
  if (!settings.useSqlExpress && settings.tls == basekit::TlsMode::Verify && settings.caFile.trimmed().isEmpty())
    return QStringLiteral("Choose the CA certificate file that vouches for the office server..");
  if (!settings.useSqlExpress)
    if (const QString refusal = basekit::passwordFileRefusal(entry.password); !refusal.isEmpty()) return refusal;
  clsDbServer& server = clsDbServer::shared();
  if (server.TestConnection(settings, settings.useSqlExpress ? QString() : entry.password)) return {};
  if (!server.ServerText().isEmpty())
    LogError(server.ServerText(), QStringLiteral("frmServerName"), QStringLiteral("TestConnection"), false);
  return server.ErrorText();
}

QString keepServerSettings(const ServerSettingsEntry& entry) {
  const QString refusal = testServerSettings(entry);
  if (!refusal.isEmpty()) return refusal;
  clsDbServer& server = clsDbServer::shared();
  const basekit::ServerSettings& settings = entry.server;
  server.setServerName(settings.serverName);
  server.setUserName(settings.userName);
  server.setUseSqlExpress(settings.useSqlExpress);
  server.setProviderName(settings.providerName);
  server.setTlsMode(settings.tls);
  server.setCaFile(settings.caFile);
  server.setStandbyName(settings.standbyName);
  server.setReportsFromStandby(settings.reportsFromStandby);
  // The password belongs to the servers and user just stored.
  if (!settings.useSqlExpress) server.setLoginPassword(entry.password);
  readServerSettingsIntoGlobals();
  return server.ErrorText();
}

void readServerSettingsIntoGlobals() { gServerSettings = clsDbServer::shared().Settings(); }

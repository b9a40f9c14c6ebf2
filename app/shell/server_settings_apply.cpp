/*
 * Loads, tests and stores the database server settings through the shared clsDbServer. Testing and
 * keeping both start with checks that need no connection; testing then only reports, while keeping
 * connects and, if that succeeds, writes the settings and refreshes gServerSettings. Refusals
 * travel as text, where empty means none, and the servers' own words go to the error log.
 */
#include "server_settings_apply.h"
#include "clsDbServer.h"
#include "globals.h"
#include "helpers.h"
#include "password_file.h"
#include "server_reach.h"

namespace {

// What is refused before any connection: no host, Verify without a CA file, a password the
// password file cannot keep.
QString refusalBeforeConnecting(const ServerSettingsEntry& entry) {
  const basekit::ServerSettings& settings = entry.server;
  if (settings.serverName.trimmed().isEmpty()) return QStringLiteral("The server's host name is empty..");
  // The host name is required in both cases, since it is checked above; the TLS and password
  // checks below concern an office server only.
  if (settings.useSqlExpress) return {};
  if (settings.tls == basekit::TlsMode::Verify && settings.caFile.trimmed().isEmpty())
    return QStringLiteral("Choose the CA certificate file that vouches for the office server..");
  return basekit::passwordFileRefusal(entry.password);
}

void logServerText(const QString& text) {
  if (!text.isEmpty()) LogError(text, QStringLiteral("frmServerName"), QStringLiteral("TestConnection"), false);
}

// The settings' own connection, the one the program's work goes through: empty when it is made.
QString connectionRefusal(const ServerSettingsEntry& entry) {
  clsDbServer& server = clsDbServer::shared();
  const basekit::ServerSettings& settings = entry.server;
  if (server.TestConnection(settings, settings.useSqlExpress ? QString() : entry.password)) return {};
  logServerText(server.ServerText());
  return server.ErrorText();
}

}  // namespace

ServerSettingsEntry storedServerSettings() {
  clsDbServer& server = clsDbServer::shared();
  ServerSettingsEntry entry{server.Settings(), {}};
  // A newcomer's OK goes straight to the program's own server.
  if (entry.server.serverName.trimmed().isEmpty() && !entry.server.useSqlExpress) entry.server.useSqlExpress = true;
  // Tested after the proposal above, so a store with a blank name and the flag off leaves with the
  // flag on, the local server name filled in and an empty password.
  if (entry.server.useSqlExpress) {
    if (entry.server.serverName.trimmed().isEmpty()) entry.server.serverName = clsDbServer::LocalServerName();
  } else {
    entry.password = server.LoginPassword();
  }
  return entry;
}

ServerSettingsTest testServerSettings(const ServerSettingsEntry& entry) {
  if (const QString refusal = refusalBeforeConnecting(entry); !refusal.isEmpty()) return {false, refusal};
  // The program's own server is tried on the same connection its work uses, with no standby to
  // ask.
  if (entry.server.useSqlExpress) {
    const QString refusal = connectionRefusal(entry);
    return {refusal.isEmpty(), refusal.isEmpty() ? QStringLiteral("The server accepts these settings..") : refusal};
  }
  const std::vector<basekit::ServerOutcome> outcomes = basekit::reachEachServer(entry.server, entry.password);
  for (const basekit::ServerOutcome& outcome : outcomes) logServerText(outcome.libpqText);
  // One server that takes saves is enough for the test to pass, so a standby that does not answer
  // shows in the text without failing it.
  return {basekit::anyTakesSaves(outcomes), basekit::plainOutcomes(outcomes, entry.server)};
}

QString keepServerSettings(const ServerSettingsEntry& entry) {
  if (const QString refusal = refusalBeforeConnecting(entry); !refusal.isEmpty()) return refusal;
  if (const QString refusal = connectionRefusal(entry); !refusal.isEmpty()) return refusal;
  clsDbServer& server = clsDbServer::shared();
  const basekit::ServerSettings& settings = entry.server;
  // Both refusals return above the first setter, so settings that fail leave the stored ones
  // untouched.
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
  // Without this the program would go on using the old settings in gServerSettings, such as when a
  // report picks its connection.
  readServerSettingsIntoGlobals();
  return server.ErrorText();
}

void readServerSettingsIntoGlobals() { gServerSettings = clsDbServer::shared().Settings(); }

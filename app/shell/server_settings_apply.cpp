#include "server_settings_apply.h"
#include "clsDbServer.h"
#include "globals.h"

ServerSettingsEntry storedServerSettings() {
  clsDbServer& server = clsDbServer::shared();
  ServerSettingsEntry entry{server.ServerName(), server.NtAuthentication(), server.LoginPassword(),
                            server.UseSqlExpress(), server.ProviderName()};
  // A newcomer's OK goes straight to the program's own server.
  if (entry.serverName.trimmed().isEmpty() && entry.sqlExpress)
    entry.serverName = clsDbServer::LocalServerName();
  return entry;
}

bool keepServerSettings(const ServerSettingsEntry& entry) {
  clsDbServer& server = clsDbServer::shared();
  if (!server.TestConnection(entry.serverName, entry.ntAuth, entry.password, entry.sqlExpress,
                             entry.provider))
    return false;
  server.setServerName(entry.serverName);
  server.setNtAuthentication(entry.ntAuth);
  server.setLoginPassword(entry.password);
  server.setUseSqlExpress(entry.sqlExpress);
  server.setProviderName(entry.provider);
  readServerSettingsIntoGlobals();
  return true;
}

void readServerSettingsIntoGlobals() {
  clsDbServer& server = clsDbServer::shared();
  gServerName = server.ServerName();
  gUseNtAuth = server.NtAuthentication();
  gUseSqlExpress = server.UseSqlExpress();
  gServerPassword = server.LoginPassword();
  gProvider = server.ProviderName();
}

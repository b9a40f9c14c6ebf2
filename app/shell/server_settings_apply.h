#pragma once
// The server settings as the settings screen holds them, testing them and keeping them.
#include <QString>
#include "server_settings.h"

struct ServerSettingsEntry {
  basekit::ServerSettings server;
  QString password;  // an office server's; kept in the password file
};

// What the store holds, with the program's own server proposed for a fresh installation.
ServerSettingsEntry storedServerSettings();
// Connects with the settings: empty when the server accepts them, else the reason in plain
// words (the server's own text goes to the error log).
QString testServerSettings(const ServerSettingsEntry& entry);
// Tests the settings; only when the server accepts them are they stored and read back into
// the shared globals. The refusal as testServerSettings gives it; on a refusal nothing is stored.
QString keepServerSettings(const ServerSettingsEntry& entry);
// Reads the stored settings into the shared globals.
void readServerSettingsIntoGlobals();

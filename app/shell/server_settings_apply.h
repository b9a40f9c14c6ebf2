#pragma once
// The five database server settings as the settings screen holds them, and keeping them.
#include <QString>

struct ServerSettingsEntry {
  QString serverName;
  bool ntAuth = false;
  QString password;
  bool sqlExpress = false;
  QString provider;
};

// What the store holds, with the local server proposed for a fresh installation.
ServerSettingsEntry storedServerSettings();
// Tests the settings; only when the server accepts them are they stored and read back into
// the shared globals. False stores nothing.
bool keepServerSettings(const ServerSettingsEntry& entry);
// Reads the stored settings into the shared globals.
void readServerSettingsIntoGlobals();

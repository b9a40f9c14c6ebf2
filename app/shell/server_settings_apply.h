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
// What Test found: whether the settings reach a server that takes saves, and what to say.
struct ServerSettingsTest {
  bool works = false;
  QString text;
};
// Tries the settings: an office server and its standby each on a connection of its own, at the
// same time, each named in the text with what it answered (the servers' own words go to the
// error log); the program's own server as its work connects to it.
ServerSettingsTest testServerSettings(const ServerSettingsEntry& entry);
// Connects with the settings as the program's work does; only when a server takes saves are they
// stored and read back into the shared globals. Empty, or the refusal in plain words with each
// server named with its reason; on a refusal nothing is stored.
QString keepServerSettings(const ServerSettingsEntry& entry);
// Reads the stored settings into the shared globals.
void readServerSettingsIntoGlobals();

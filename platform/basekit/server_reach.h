#pragma once
// Each server an office's settings name, tried alone and all at once (a primary and its standby):
// what each answered, so that the server settings screen's Test names every one with its state,
// reached or the reason it was not.
#include <vector>
#include <QString>
#include "connection_failure.h"
#include "server_settings.h"

namespace basekit {

// One connection to each server, with the password given (none: the password file's); waits
// at most ConnectSeconds, for the slowest. Never throws.
std::vector<ServerOutcome> reachEachServer(const ServerSettings& settings, const QString& password);

}  // namespace basekit

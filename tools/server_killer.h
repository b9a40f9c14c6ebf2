#pragma once
// Kills the stress run's own server at random moments and starts it again: an immediate stop,
// a SIGKILL of the postmaster, a SIGKILL of one backend (the server then recovers by itself),
// in turn.
#include <atomic>
#include <cstdint>
#include <QString>
#include <QStringList>

namespace db {
class LocalServer;
}

namespace devtools {

struct KillRecord {
  int done = 0;
  QStringList problems;  // kills or restarts that did not go as meant
};

// Kills up to `kills` times while `running` holds, then makes sure the server is up again.
KillRecord killAtRandom(db::LocalServer& server, int kills, std::uint64_t seed, const std::atomic<bool>& running);

}  // namespace devtools

/*
 * Disturbs a running PostgreSQL server round by round, with a random pause before each kill.
 * Rounds that take down the postmaster find it through its pid file, wait for it to go and start
 * it again through LocalServer; rounds that hit one backend ask the server itself for a pid and
 * restart nothing. Failures are collected as texts in the record rather than thrown.
 */
#include "server_killer.h"

#include <chrono>
#include <random>
#include <thread>
#include <QFile>
#include <signal.h>
#include "Connection.h"
#include "LocalServer.h"

namespace devtools {

namespace {

using std::chrono::milliseconds;

// How long a restart is tried: orphaned backends of a killed postmaster hold its shared
// memory for a moment, and crash recovery takes a while.
constexpr auto RestartTime = std::chrono::seconds(60);

pid_t postmasterPid(const db::LocalServer& server) {
  QFile file(server.dataFolder() + QStringLiteral("/postmaster.pid"));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  return pid_t(file.readLine().trimmed().toLong());
}

// Signal 0 only probes for existence. The guard matters because kill with pid 0 addresses the
// caller's own process group.
bool processAlive(pid_t pid) { return pid > 0 && kill(pid, 0) == 0; }

// Gives up quietly after RestartTime, so the process may still be there on return.
void waitForExit(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + RestartTime;
  while (processAlive(pid) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(milliseconds(20));
}

// A client backend other than our own, or 0.
pid_t someBackend(const db::LocalServer& server) {
  try {
    db::Connection connection;
    connection.open(server.connectionString(QStringLiteral("postgres")));
    const db::Recordset rows = connection.execute(QStringLiteral(
        "SELECT pid FROM pg_stat_activity WHERE backend_type = 'client backend' "
        "AND pid <> pg_backend_pid() ORDER BY random() LIMIT 1"));
    return rows.rowCountUnfiltered() == 1 ? pid_t(rows.cell(0, 0).toInt()) : 0;
  } catch (const db::DbError&) {
    // A server that cannot be reached counts as having no backend, which the caller records as a
    // problem.
    return 0;
  }
}

bool startAgain(db::LocalServer& server, QStringList& problems) {
  const auto deadline = std::chrono::steady_clock::now() + RestartTime;
  while (!server.start()) {
    // Checked only after a failed start, so there is at least one attempt.
    if (std::chrono::steady_clock::now() >= deadline) {
      problems << QStringLiteral("restart failed: ") + server.errorText();
      return false;
    }
    std::this_thread::sleep_for(milliseconds(200));
  }
  return true;
}

}  // namespace

// A failed round still uses up one of `kills` but is not counted in `done`: six rounds with one
// lacking a backend give done = 5.
KillRecord killAtRandom(db::LocalServer& server, int kills, std::uint64_t seed, const std::atomic<bool>& running) {
  KillRecord record;
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> pause(300, 1500);
  std::uniform_int_distribution<int> downtime(0, 500);
  for (int kill_ = 0; kill_ < kills && running; ++kill_) {
    std::this_thread::sleep_for(milliseconds(pause(random)));
    if (!running) break;
    const pid_t postmaster = postmasterPid(server);
    // Rounds 0, 1, 2 send SIGQUIT to the postmaster, SIGKILL to it, and SIGKILL to a backend;
    // round 3 begins again with SIGQUIT.
    switch (kill_ % 3) {
      case 0:  // what an immediate stop does
      case 1: {
        if (!processAlive(postmaster) || kill(postmaster, kill_ % 3 == 0 ? SIGQUIT : SIGKILL) != 0) {
          record.problems << QStringLiteral("no postmaster to kill");
          continue;
        }
        waitForExit(postmaster);
        std::this_thread::sleep_for(milliseconds(downtime(random)));
        // A restart that failed for the whole RestartTime ends the run, skipping the final start
        // below.
        if (!startAgain(server, record.problems)) return record;
        break;
      }
      default: {
        const pid_t backend = someBackend(server);
        if (backend == 0 || kill(backend, SIGKILL) != 0) {
          record.problems << QStringLiteral("no backend to kill");
          continue;
        }
        break;
      }
    }
    ++record.done;
  }
  if (!server.isRunning()) startAgain(server, record.problems);
  return record;
}

}  // namespace devtools

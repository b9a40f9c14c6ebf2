#pragma once
// A primary and its streaming standby of a test's own, as an office's administrator keeps them:
// the standby made by a base backup of the primary (pg_basebackup -R, standby.signal, a
// replication slot) and following its write-ahead log. Both listen on sockets in a temporary
// folder; stopped and removed on destruction. The primary may be stopped at once and the
// standby promoted, as when the office server's machine is lost.
#include <memory>
#include <QString>
#include <QTemporaryDir>

namespace db {
class LocalServer;
}

namespace testsupport {

class StandbyPair {
public:
  static constexpr const char* Slot = "zavcol_standby";

  StandbyPair();  // throws std::runtime_error with what failed
  ~StandbyPair();
  StandbyPair(const StandbyPair&) = delete;
  StandbyPair& operator=(const StandbyPair&) = delete;

  db::LocalServer& primary() { return *primary_; }
  db::LocalServer& standby() { return *standby_; }
  // host[:port] of each, as the server settings name a server.
  QString primaryName() const;
  QString standbyName() const;
  // The superuser's string to a database of one server alone.
  QString primaryString(const QString& database) const;
  QString standbyString(const QString& database) const;

  // Waits (up to a minute) until the standby has applied everything the primary wrote so far.
  void waitForReplay() const;
  // The standby stops applying what it receives, and starts again.
  void pauseReplay() const;
  void resumeReplay() const;
  // Waits until the standby has received everything the primary wrote so far (applied or not).
  void waitForReceipt() const;

private:
  QTemporaryDir folder_;
  std::unique_ptr<db::LocalServer> primary_;
  std::unique_ptr<db::LocalServer> standby_;
};

}  // namespace testsupport

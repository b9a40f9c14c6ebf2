/*
 * Builds two local PostgreSQL servers, the second streaming from the first, and lets a test wait
 * for the second or hold it back. The constructor's order matters: the folder, the running
 * primary, its replication login, then the standby copied from it. The waits read the primary's
 * write position once and poll the standby against it, with a fresh connection for each question.
 */
#include "StandbyPair.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include <QFile>

#include "Connection.h"
#include "LocalServer.h"
#include "TestDatabase.h"

namespace testsupport {
namespace {

constexpr int PrimaryPort = 5432;
constexpr int StandbyPort = 5433;
constexpr auto LongestWait = std::chrono::minutes(1);

QString nameOf(const db::LocalServer& server) {
  return server.socketFolder() + QLatin1Char(':') + QString::number(server.port());
}

QString firstValue(const QString& cnn, const QString& sql) {
  db::Connection connection;
  connection.open(cnn);
  const db::Recordset rows = connection.execute(sql);
  // No row gives a null string, which waitOnStandby takes as not caught up yet.
  return rows.rowCountUnfiltered() > 0 ? rows.cell(0, 0).toString() : QString();
}

// Asks the standby until `caughtUp` (a condition over the primary's write position) holds.
void waitOnStandby(const StandbyPair& pair, const char* caughtUp, const char* what) {
  // Read once, before the loop, so work the primary writes later does not lengthen the wait.
  const QString primaryPosition = firstValue(pair.primaryString(QStringLiteral("postgres")),
                                             QStringLiteral("SELECT pg_current_wal_lsn()::text"));
  // With the replay function and position 0/3000148 this asks SELECT pg_last_wal_replay_lsn() >=
  // '0/3000148'::pg_lsn.
  const QString sql = QStringLiteral("SELECT %1 >= '%2'::pg_lsn").arg(QLatin1String(caughtUp), primaryPosition);
  const auto deadline = std::chrono::steady_clock::now() + LongestWait;
  // Anything but true keeps the loop going, including the NULL that comes while the standby has no
  // such position yet. The deadline is looked at only after a failed answer, so the standby is
  // asked at least once.
  while (firstValue(pair.standbyString(QStringLiteral("postgres")), sql) != QLatin1String("true")) {
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error(std::string("the standby has not ") + what + " the primary's work in a minute");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

// QTemporaryDir opens the folder to its owner alone; mode 0711 lets other users pass through
// without listing it.
StandbyPair::StandbyPair() : folder_(QStringLiteral("/tmp/zavcol-pair-XXXXXX")) {
  // The servers' system user passes through to each server's own folder.
  if (!folder_.isValid() || ::chmod(QFile::encodeName(folder_.path()).constData(), 0711) != 0)
    throw std::runtime_error("no folder for the standby pair");
  primary_ = std::make_unique<db::LocalServer>(folder_.filePath(QStringLiteral("primary")), QString(), PrimaryPort);
  standby_ = std::make_unique<db::LocalServer>(folder_.filePath(QStringLiteral("standby")), QString(), StandbyPort);
  if (!primary_->start()) throw std::runtime_error("primary: " + primary_->errorText().toStdString());
  // As root the servers run as the system user postgres, whose replication login the standby
  // keeps (peer authentication on the socket); otherwise the superuser is that login already.
  if (::geteuid() == 0)
    runSql(primaryString(QStringLiteral("postgres")),
           QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'postgres') THEN "
                          "CREATE ROLE postgres LOGIN REPLICATION; END IF; END $$"));
  // Needs the primary running and its login in place. The || stops at the first step that fails,
  // so the error text belongs to that step.
  if (!standby_->makeStandbyOf(*primary_, QLatin1String(Slot)) || !standby_->start())
    throw std::runtime_error("standby: " + standby_->errorText().toStdString());
  waitForReplay();
}

// An immediate stop skips the clean shutdown, which is no loss for data about to be deleted.
// folder_ is declared first and therefore removed last, after both server objects are gone.
StandbyPair::~StandbyPair() {
  standby_->stop(db::LocalServer::StopMode::Immediate);
  primary_->stop(db::LocalServer::StopMode::Immediate);
}

QString StandbyPair::primaryName() const { return nameOf(*primary_); }
QString StandbyPair::standbyName() const { return nameOf(*standby_); }
QString StandbyPair::primaryString(const QString& database) const { return primary_->connectionString(database); }
QString StandbyPair::standbyString(const QString& database) const { return standby_->connectionString(database); }

// While replay is paused this runs into the timeout if the primary has written anything new;
// waitForReceipt still works then, because receiving goes on.
void StandbyPair::waitForReplay() const { waitOnStandby(*this, "pg_last_wal_replay_lsn()", "applied"); }
void StandbyPair::waitForReceipt() const { waitOnStandby(*this, "pg_last_wal_receive_lsn()", "received"); }

void StandbyPair::pauseReplay() const {
  runSql(standbyString(QStringLiteral("postgres")), QStringLiteral("SELECT pg_wal_replay_pause()"));
}

void StandbyPair::resumeReplay() const {
  runSql(standbyString(QStringLiteral("postgres")), QStringLiteral("SELECT pg_wal_replay_resume()"));
}

}  // namespace testsupport

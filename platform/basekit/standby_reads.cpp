#include "standby_reads.h"
#include <atomic>
#include <mutex>
#include <QDate>
#include <QDateTime>
#include "ConnectionPool.h"
#include "DbError.h"

namespace basekit {
namespace {

std::atomic<std::uint64_t> reads{0};
std::atomic<int> allowanceSeconds{5};
std::mutex lastMutex;
QString lastString;

}  // namespace

void noteStandbyRead(const QString& cnn) {
  {
    const std::lock_guard<std::mutex> lock(lastMutex);
    lastString = cnn;
  }
  ++reads;
}

std::uint64_t standbyReadCount() { return reads.load(); }

QString lastStandbyReadString() {
  const std::lock_guard<std::mutex> lock(lastMutex);
  return lastString;
}

void setStandbyLagAllowanceSeconds(int seconds) { allowanceSeconds = seconds; }

QString standbyLagNote(const QString& cnn) {
  // Work received and not applied, and the last commit applied older than the allowance: an idle
  // primary sends no commits, so an old commit alone says nothing about a lag.
  static const QString sql = QStringLiteral(
      "SELECT (extract(epoch FROM pg_last_xact_replay_timestamp()) * 1000)::bigint "
      "WHERE pg_is_in_recovery() AND pg_last_wal_receive_lsn() > pg_last_wal_replay_lsn() "
      "AND now() - pg_last_xact_replay_timestamp() > make_interval(secs => $1)");
  try {
    db::Lease lease = db::ConnectionPool::instance().acquire(cnn);
    const db::Recordset answer = lease->execute(sql, {db::Value::integer(allowanceSeconds.load())});
    if (answer.rowCountUnfiltered() != 1 || answer.cell(0, 0).isNull()) return {};
    const QDateTime appliedUpTo = QDateTime::fromMSecsSinceEpoch(answer.cell(0, 0).toLongLong());
    const QString format = appliedUpTo.date() == QDate::currentDate() ? QStringLiteral("hh:mm:ss")
                                                                        : QStringLiteral("dd/MM/yyyy hh:mm:ss");
    return QStringLiteral("as of ") + appliedUpTo.toString(format);
  } catch (const db::DbError&) {
    return {};  // the report itself was read; how old it is cannot be told now
  }
}

}  // namespace basekit

#include "commit_outcome.h"

#include <chrono>
#include <thread>
#include "Connection.h"
#include "ConnectionString.h"
#include "DbError.h"

namespace db {

namespace {

// How long the answer is waited for: a crashed server is back within a second or two.
constexpr auto AskingTime = std::chrono::seconds(5);
constexpr auto AskAgainAfter = std::chrono::milliseconds(250);
// A fresh connection that cannot be made this fast counts as no answer and is tried again.
constexpr const char* ConnectSeconds = "2";

// txid_status refuses an id the server has never handed out: one a crash took back.
const QString NeverHandedOutState = QStringLiteral("22023");

QString askingString(const QString& connectionString) {
  ConnectionString cs = ConnectionString::parse(connectionString);
  cs.values.insert(QStringLiteral("connect_timeout"), QString::fromLatin1(ConnectSeconds));
  return cs.toString();
}

}  // namespace

CommitOutcome askCommitOutcome(const QString& connectionString, const CommitMark& mark,
                               const std::vector<FlightStatement>& readsAfter, std::vector<FlightAnswer>* answers) {
  const auto deadline = std::chrono::steady_clock::now() + AskingTime;
  QString asking;
  try {
    asking = askingString(connectionString);
  } catch (const DbError&) {
    return CommitOutcome::NotKnown;
  }
  // The transaction's process is known by the low 32 bits of the id, as the server shows it.
  const QString processXid = QString::number(mark.transactionId.toULongLong() & 0xFFFFFFFFull);
  for (;;) {
    try {
      Connection fresh;
      fresh.open(asking);
      const QString identity = fresh.execute(QString::fromLatin1(ServerIdentitySql)).cell(0, 0).toString();
      // After a crash the server may hand a lost transaction's id to a new one, and another
      // server (a standby promoted) has ids of its own: their answer would not be ours.
      if (identity != mark.serverIdentity) return CommitOutcome::NotKnown;
      const QString status = fresh.execute(QStringLiteral("SELECT txid_status($1::bigint)"), {Value::text(mark.transactionId)})
                                 .cell(0, 0)
                                 .toString();
      if (status == QLatin1String("aborted")) return CommitOutcome::Aborted;
      if (status == QLatin1String("committed")) {
        try {
          if (answers && !readsAfter.empty()) *answers = fresh.executeFlight(readsAfter);
        } catch (const DbError&) {
          // Stored all the same: what it shows next is read again when it is made.
        }
        return CommitOutcome::Committed;
      }
      // No status: the id is too old for the server to remember.
      if (status.isEmpty()) return CommitOutcome::NotKnown;
      // "in progress": the COMMIT is still on its way, or never came and the server has not
      // noticed the connection is gone. Its process ends (a COMMIT it is running completes
      // first), so the next answer is final.
      fresh.execute(QStringLiteral("SELECT pg_terminate_backend(pid, 1000) FROM pg_stat_activity "
                                   "WHERE pid = $1 AND backend_xid::text = $2"),
                    {Value::integer(mark.backendPid), Value::text(processXid)});
    } catch (const DbError& error) {
      if (error.sqlState() == NeverHandedOutState) return CommitOutcome::Aborted;
    }
    if (std::chrono::steady_clock::now() + AskAgainAfter > deadline) return CommitOutcome::NotKnown;
    std::this_thread::sleep_for(AskAgainAfter);
  }
}

QString commitNotKnownText() {
  return QStringLiteral("The connection to the server was lost while this was being saved, and "
                        "whether it was stored is not known. Look the record up before entering "
                        "it again..");
}

namespace {
thread_local bool commitAnswerLost = false;
}  // namespace

bool lastCommitAnswerLost() { return commitAnswerLost; }

void noteCommitAnswerLost(bool lost) { commitAnswerLost = lost; }

DbError commitNotKnownError(const DbError& lost) {
  return DbError(commitNotKnownText(), QString::fromLatin1(CommitNotKnownState),
                 lost.detail().isEmpty() ? lost.message() : lost.detail());
}

}  // namespace db

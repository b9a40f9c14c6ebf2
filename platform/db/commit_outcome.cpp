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

CommitOutcome askCommitOutcome(const QString& connectionString, const CommitMark& mark) {
  const auto deadline = std::chrono::steady_clock::now() + AskingTime;
  QString asking;
  try {
    asking = askingString(connectionString);
  } catch (const DbError&) {
    return CommitOutcome::NotKnown;
  }
  for (;;) {
    try {
      Connection fresh;
      fresh.open(asking);
      const Recordset answer = fresh.execute(
          QStringLiteral("SELECT txid_status($1::bigint), (SELECT pid FROM pg_stat_activity "
                         "WHERE backend_type = 'checkpointer')::text"),
          {Value::text(mark.transactionId)});
      const QString status = answer.cell(0, 0).toString();
      if (status == QLatin1String("aborted")) return CommitOutcome::Aborted;
      if (status == QLatin1String("committed")) {
        // After a crash the server may hand a lost transaction's id to a new one, whose commit
        // would then answer for ours.
        return answer.cell(0, 1).toString() == mark.serverGeneration ? CommitOutcome::Committed
                                                                     : CommitOutcome::NotKnown;
      }
      // No status: the id is too old for the server to remember.
      if (status.isEmpty()) return CommitOutcome::NotKnown;
      // "in progress": the server is still finishing the COMMIT; ask again.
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

DbError commitNotKnownError(const DbError& lost) {
  return DbError(commitNotKnownText(), QString::fromLatin1(CommitNotKnownState),
                 lost.detail().isEmpty() ? lost.message() : lost.detail());
}

}  // namespace db

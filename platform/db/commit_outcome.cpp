#include "commit_outcome.h"

#include <atomic>
#include <chrono>
#include <thread>
#include "Connection.h"
#include "ConnectionString.h"
#include "DbError.h"
#include "save_token.h"
#include "wait_turn.h"

namespace db {

namespace {

using Clock = std::chrono::steady_clock;

// How long the servers are asked: long enough for a crashed server to come back, or for a
// standby to be promoted and a host that does not answer to be passed over.
std::atomic<std::chrono::milliseconds> askingTime{std::chrono::seconds(15)};
constexpr auto AskAgainAfter = std::chrono::milliseconds(250);
// A fresh connection that cannot be made this fast counts as no answer and is tried again.
constexpr int ConnectSeconds = 5;
// A save still running holds its token's key: waited for this long a try.
const QString LockWait = QStringLiteral("1000");

const QString LockTimeoutState = QStringLiteral("55P03");
const QString UndefinedFunctionState = QStringLiteral("42883");

// The session that ran the save, when it still lives on the server asked: it holds its
// transaction open for a desk that will never send its COMMIT.
const QString EndLostSession = QStringLiteral(
    "SELECT pg_terminate_backend(pid, 1000) FROM pg_stat_activity WHERE pid = $1 AND backend_start::text = $2");

}  // namespace

SettledSave settleSave(const QString& connectionString, const SaveMark& mark,
                       const std::vector<FlightStatement>& readsAfter, std::vector<FlightAnswer>* answers) {
  if (mark.token.isEmpty()) return {};
  ConnectionString asking;
  try {
    asking = ConnectionString::parse(connectionString);
  } catch (const DbError&) {
    return {};
  }
  asking.values.insert(QStringLiteral("connect_timeout"), QString::number(ConnectSeconds));
  const auto deadline = Clock::now() + askingTime.load();
  for (;;) {
    try {
      Connection fresh;
      fresh.open(asking.toString());
      std::vector<FlightAnswer> settled = fresh.executeFlight(
          {{QStringLiteral("SELECT set_config('lock_timeout', $1, false)"), {Value::text(LockWait)}},
           {QString::fromLatin1(SettleSaveSql), {Value::text(mark.token)}}});
      if (const std::optional<DbError>& failure = settled.back().error) {
        // A database without tokens cannot say.
        if (failure->sqlState() == UndefinedFunctionState) return {};
        // Still running: its own session ended when it waits for nothing but its lost desk.
        if (failure->sqlState() == LockTimeoutState && mark.backendPid != 0)
          fresh.execute(EndLostSession, {Value::integer(mark.backendPid), Value::text(mark.backendStart)});
        throw *failure;
      }
      const Recordset& rows = *settled.back().rows;
      if (rows.rowCountUnfiltered() == 0 || !rows.cell(0, 0).toBool())
        return {CommitOutcome::Aborted, std::nullopt};
      try {
        if (answers && !readsAfter.empty()) *answers = fresh.executeFlight(readsAfter);
      } catch (const DbError&) {
        // Stored all the same: what it shows next is read again when it is made.
      }
      return {CommitOutcome::Committed, answerFromSettled(rows)};
    } catch (const DbError&) {
      // No server that takes saves answered: asked again while there is time.
    }
    if (Clock::now() + AskAgainAfter > deadline) return {};
    // The window keeps being served meanwhile (the save's turn).
    for (const auto until = Clock::now() + AskAgainAfter; Clock::now() < until;) {
      takeWaitTurn();
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }
}

void setSaveAskingTime(std::chrono::milliseconds time) { askingTime = time; }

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

#pragma once
// What became of a transaction whose connection broke while COMMIT was on its way: the
// server is asked on a fresh connection, by the transaction's id noted before COMMIT.
#include <vector>
#include <QString>

namespace db {

class DbError;
struct FlightAnswer;
struct FlightStatement;

// The server's identity: its checkpointer's process, new after any restart (a crash's too),
// and the time its postmaster started, another machine's after a standby was promoted. Read
// once per connection, ahead of its first transaction.
inline constexpr const char* ServerIdentitySql =
    "SELECT (SELECT pid FROM pg_stat_activity WHERE backend_type = 'checkpointer')::text || '@' || "
    "pg_postmaster_start_time()::text";

// Noted on the transaction's own connection before COMMIT is sent.
struct CommitMark {
  QString transactionId;   // empty: the transaction wrote nothing, so nothing can be lost
  QString serverIdentity;  // ServerIdentitySql's answer
  int backendPid = 0;      // the server's process that ran the transaction
};

enum class CommitOutcome { Committed, Aborted, NotKnown };

// SQLSTATE of the "not known" error (transaction resolution unknown).
inline constexpr const char* CommitNotKnownState = "08007";

// Asks the server of the connection string, for a few seconds at most. A transaction the server
// still holds open (its COMMIT never came, or is on its way still) has its process ended first,
// so that the answer is final. A stored one has `readsAfter` (what the COMMIT's lost flight
// read behind it) read again on the asking connection, their answers in `answers`.
CommitOutcome askCommitOutcome(const QString& connectionString, const CommitMark& mark,
                               const std::vector<FlightStatement>& readsAfter = {},
                               std::vector<FlightAnswer>* answers = nullptr);

// The error a save reports when its outcome is not known; `lost` is the connection's own text.
DbError commitNotKnownError(const DbError& lost);
QString commitNotKnownText();

// Whether this thread's last COMMIT lost its answer with its connection and was found stored by
// asking the server: the screen then says the number it was stored under whatever it showed.
bool lastCommitAnswerLost();
void noteCommitAnswerLost(bool lost);

}  // namespace db

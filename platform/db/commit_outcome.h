#pragma once
// What became of a transaction whose connection broke after its COMMIT was sent: the token it
// stored with its work (save_token.h) is looked up on the server that takes saves now, through
// a fresh connection of the same string (after a failover, the promoted standby).
#include <chrono>
#include <optional>
#include <vector>
#include <QString>
#include "Recordset.h"

namespace db {

class DbError;
struct FlightAnswer;
struct FlightStatement;

// Noted on the transaction's own connection before COMMIT is sent.
struct SaveMark {
  QString token;  // empty: the database keeps no tokens, so the outcome cannot be asked
  // The session that ran the transaction, by its process and the time it started (together they
  // name one session on one server): ended when it still holds the transaction open.
  int backendPid = 0;
  QString backendStart;
};

enum class CommitOutcome { Committed, Aborted, NotKnown };

// SQLSTATE of the "not known" error (transaction resolution unknown).
inline constexpr const char* CommitNotKnownState = "08007";

struct SettledSave {
  CommitOutcome outcome = CommitOutcome::NotKnown;
  std::optional<Recordset> answer;  // a stored save's call answer, as its token kept it
};

// Asks, for a few seconds at most (while no server answers, or while the one that answers is
// not taking saves). A save still running (its COMMIT on its way, or never come and its session
// not yet ended) is waited for, and its session ended when it is ours and waits for nothing but
// the desk that lost it. Not found, the save can never be stored after: the token is taken. A
// stored one has `readsAfter` (what the lost flight read behind its COMMIT) read again on the
// asking connection, their answers in `answers`.
SettledSave settleSave(const QString& connectionString, const SaveMark& mark,
                       const std::vector<FlightStatement>& readsAfter = {},
                       std::vector<FlightAnswer>* answers = nullptr);

// How long settleSave asks (15 s; shorter in tests of a server that never comes back).
void setSaveAskingTime(std::chrono::milliseconds time);

// The error a save reports when its outcome is not known; `lost` is the connection's own text.
DbError commitNotKnownError(const DbError& lost);
QString commitNotKnownText();

// Whether this thread's last COMMIT lost its answer with its connection and was found stored by
// asking the server: the screen then says the number it was stored under whatever it showed.
bool lastCommitAnswerLost();
void noteCommitAnswerLost(bool lost);

}  // namespace db

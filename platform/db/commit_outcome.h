#pragma once
// What became of a transaction whose connection broke while COMMIT was on its way: the
// server is asked on a fresh connection, by the transaction's id noted before COMMIT.
#include <QString>

namespace db {

class DbError;

// Noted on the transaction's own connection just before COMMIT.
struct CommitMark {
  QString transactionId;     // empty: the transaction wrote nothing, so nothing can be lost
  QString serverGeneration;  // changes whenever the server restarts, after a crash too
};

enum class CommitOutcome { Committed, Aborted, NotKnown };

// SQLSTATE of the "not known" error (transaction resolution unknown).
inline constexpr const char* CommitNotKnownState = "08007";

// Asks the server of the connection string, for a few seconds at most.
CommitOutcome askCommitOutcome(const QString& connectionString, const CommitMark& mark);

// The error a save reports when its outcome is not known; `lost` is the connection's own text.
DbError commitNotKnownError(const DbError& lost);
QString commitNotKnownText();

}  // namespace db

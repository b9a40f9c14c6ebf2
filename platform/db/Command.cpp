#include "Command.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <QRegularExpression>
#include <QSet>
#include "Connection.h"
#include "ConnectionPool.h"
#include "DbError.h"
#include "TransactionScope.h"
#include "cursor_read_ahead.h"
#include "wait_turn.h"
#include "save_failure.h"
#include "save_token.h"
#include "save_wait.h"
#include "unique_keys.h"

namespace db {

namespace {

constexpr unsigned RefcursorOid = 1790;

const QString CallSavepoint = QStringLiteral("command_call");

QString quotedIdentifier(QString name) {
  return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Procedures that hand their result sets back as cursors, as the process meets them: their call
// needs a transaction of its own for the cursors to be fetched in. The program's cursor
// procedures only read, so the first call of one, made before it was known, is made again.
class CursorProcedures {
public:
  static bool known(const QString& procedure) {
    std::lock_guard lock(mutex());
    return names().contains(procedure.toLower());
  }
  static void note(const QString& procedure) {
    std::lock_guard lock(mutex());
    names().insert(procedure.toLower());
  }

private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static QSet<QString>& names() {
    static QSet<QString> n;
    return n;
  }
};

bool answersWithCursors(const std::vector<unsigned>& columnTypes) {
  return columnTypes.size() == 1 && columnTypes.front() == RefcursorOid;
}

// The call's statement timeout, local to its transaction.
FlightStatement timeoutStatement(int seconds) {
  return {QStringLiteral("SELECT set_config('statement_timeout', $1, true)"),
          {Value::text(QString::number(static_cast<qint64>(seconds) * 1000))}};
}

// Inside a scope the session's own timeout is put back once the call is over.
const FlightStatement TimeoutBack{QStringLiteral("SET LOCAL statement_timeout TO DEFAULT"), {}};

// The first failure among the answers, if any.
const DbError* firstFailure(const std::vector<FlightAnswer>& answers, size_t from, size_t to) {
  for (size_t i = from; i < to && i < answers.size(); ++i)
    if (answers[i].error) return &*answers[i].error;
  return nullptr;
}

Command::Answer answerOf(FlightAnswer& answer) {
  Command::Answer taken;
  taken.sets.push_back(std::move(*answer.rows));
  taken.rowsAffected = answer.rowsAffected;
  return taken;
}

}  // namespace

QString procedureCallText(const QString& procedure, size_t parameterCount) {
  QStringList placeholders;
  for (size_t i = 1; i <= parameterCount; ++i) placeholders << QStringLiteral("$%1").arg(i);
  return QStringLiteral("SELECT * FROM %1(%2)").arg(procedure, placeholders.join(QStringLiteral(", ")));
}

Command::Command(const QString& connectionString) : connectionString_(connectionString) {}

void Command::setLeadingCall(const QString& procedure, const Params& params) {
  leadingProcedure_ = procedure;
  leadingParams_ = params;
}

void Command::clearState() {
  outValues_.clear();
  sqlError_.clear();
  errorNumber_ = 0;
  sqlState_.clear();
  recordsAffected_ = 0;
  notices_.clear();
}

// Procedure names come from our own code; anything that is not a plain (schema-qualified)
// name is refused before it reaches a statement or the server.
bool Command::refuseBadName(const QString& procedure) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
  if (pattern.match(procedure).hasMatch()) return false;
  clearState();
  sqlError_ = QStringLiteral("invalid procedure name: ") + procedure;
  errorNumber_ = DbError::OtherNumber;
  return true;
}

template <typename Work>
bool Command::run(Work&& work) {
  clearState();
  std::unique_ptr<Lease> lease;
  std::optional<SaveWait> wait;
  try {
    throwIfStopAsked();  // a stopped load makes no further call
    throwIfInsideTurn();  // before it could join the waiting save's transaction
    TransactionScope* scope = TransactionScope::find(connectionString_);
    // A failed scope is rolled back whatever follows; refuse at once with its first error.
    if (scope && scope->failed()) throw *scope->firstError();
    if (stores_ || scope) wait.emplace(connectionString_);
    lease = std::make_unique<Lease>(ConnectionPool::instance().acquire(connectionString_));
    work(**lease, lease->inScope());
    notices_ = (*lease)->takeNotices();
    return true;
  } catch (const DbError& caught) {
    if (lease) {
      notices_ = (*lease)->takeNotices();
      // Under its own savepoint a call's failure is its own; otherwise it fails the scope.
      if (lease->inScope() && !useSavepoint_) lease->scope()->markFailed(caught);
    }
    noteCallFailed();
    logConnectionFailure(caught);
    const DbError error = stores_ ? saveFailure(caught) : caught;
    outValues_.clear();
    recordsAffected_ = 0;
    sqlError_ = error.message();
    errorNumber_ = error.number();
    sqlState_ = error.sqlState();
    // A key the database holds answers with the program's own text for it.
    if (const QString text = uniqueKeyText(error, connectionString_, lease ? &**lease : nullptr); !text.isEmpty()) {
      sqlError_ = text;
      errorNumber_ = DbError::RefusalNumber;
    }
    return false;
  }
}

// The cursors a procedure opened, fetched and closed in one flight of its transaction.
std::vector<FlightStatement> Command::fetchesOf(const Recordset& cursors) {
  std::vector<FlightStatement> fetches;
  std::vector<FlightStatement> closes;
  for (int row = 0; row < cursors.rowCountUnfiltered(); ++row) {
    const QString cursor = quotedIdentifier(cursors.cell(row, 0).toString());
    fetches.push_back({QStringLiteral("FETCH ALL FROM ") + cursor, {}});
    closes.push_back({QStringLiteral("CLOSE ") + cursor, {}});
  }
  fetches.insert(fetches.end(), closes.begin(), closes.end());
  return fetches;
}

// A read that needs a transaction for its cursors: the call (after its timeout), then the
// cursors fetched, closed and the transaction committed: two flights.
Command::Answer Command::readCursors(Connection& connection, const FlightStatement& statement) {
  connection.begin();
  try {
    std::vector<FlightStatement> first;
    if (timeoutSeconds_ > 0) first.push_back(timeoutStatement(timeoutSeconds_));
    first.push_back(statement);
    std::vector<FlightAnswer> answers = connection.executeFlight(first);
    if (const DbError* failure = firstFailure(answers, 0, answers.size())) throw *failure;
    Answer answer = answerOf(answers.back());
    if (!answersWithCursors(answers.back().columnTypes) || answer.sets.front().rowCountUnfiltered() == 0) {
      connection.commitWithoutWaiting({});
      return answer;
    }
    const int cursors = answer.sets.front().rowCountUnfiltered();
    std::vector<Recordset> sets = connection.executeAndCommit(fetchesOf(answer.sets.front()));
    sets.resize(static_cast<size_t>(cursors));
    const std::int64_t firstRows = sets.front().rowCountUnfiltered();
    return {std::move(sets), firstRows};
  } catch (...) {
    connection.rollback();
    throw;
  }
}

// The call in the flight it makes. A read outside a scope is its statement alone (with its
// timeout, in a transaction ended in the same flight). A save outside a scope is one flight
// with its COMMIT: BEGIN, its timeout set locally, the rows it stores locked and checked at the
// versions they were read at (a row another desk changed refuses the save there, rolling it
// back), the call (its answer noted for its token, commit_outcome.h), the versions it left read
// back, its token and the COMMIT. Inside a scope the same statements but the COMMIT go in a
// flight of the scope's transaction.
Command::Answer Command::call(Connection& connection, bool inScope, const FlightStatement& statement,
                              const QString& procedure) {
  if (!stores_ && !inScope) {
    if (CursorProcedures::known(procedure)) return readCursors(connection, statement);
    Answer answer;
    if (timeoutSeconds_ > 0) {
      connection.begin();
      answer.sets = connection.executeAndCommit({timeoutStatement(timeoutSeconds_), statement});
      answer.sets.erase(answer.sets.begin());
    } else {
      answer.sets.push_back(statement.typed ? connection.execute(statement.sql, statement.params)
                                            : connection.executeUntyped(statement.sql, statement.params));
    }
    answer.rowsAffected = connection.rowsAffected();
    if (procedure.isEmpty() || !answersWithCursors(connection.lastColumnTypes())) return answer;
    // Met for the first time: its cursors closed with the statement's own transaction.
    CursorProcedures::note(procedure);
    return readCursors(connection, statement);
  }
  RowVersions rows = versions_ ? *versions_ : RowVersions();
  const bool savepoint = inScope && useSavepoint_;
  std::vector<FlightStatement> flight;
  if (savepoint) flight.push_back({QStringLiteral("SAVEPOINT ") + CallSavepoint, {}});
  if (timeoutSeconds_ > 0) flight.push_back(timeoutStatement(timeoutSeconds_));
  for (const RowVersion& row : rows) flight.push_back(lockStatement(row));
  const size_t at = flight.size();
  flight.push_back(statement);
  if (!inScope && !procedure.isEmpty() && connection.keepsSaveTokens())
    flight.back().sql = callNotingAnswer(procedure, statement.params.size());
  for (const RowVersion& row : rows) flight.push_back(versionStatement(row));
  if (timeoutSeconds_ > 0 && inScope) flight.push_back(TimeoutBack);
  if (savepoint) flight.push_back({QStringLiteral("RELEASE SAVEPOINT ") + CallSavepoint, {}});
  if (inScope) {
    try {
      std::vector<FlightAnswer> answers = connection.executeFlight(flight);
      if (const DbError* failure = firstFailure(answers, 0, answers.size())) throw *failure;
      return stored(connection, rows, answers, at);
    } catch (...) {
      if (savepoint && !connection.isBroken()) {
        connection.executeFlight({{QStringLiteral("ROLLBACK TO SAVEPOINT ") + CallSavepoint, {}},
                                  {QStringLiteral("RELEASE SAVEPOINT ") + CallSavepoint, {}}});
      }
      throw;
    }
  }
  connection.begin();
  try {
    Connection::Committed committed = connection.commitWith(flight);
    if (!committed.answersLost) return stored(connection, rows, committed.answers, at);
    // Stored, its answer lost on the way: as the token kept it. The versions it left are not
    // known, so the ones read stay: a save from them again is refused, never let through.
    Answer answer;
    answer.sets.push_back(committed.kept ? std::move(*committed.kept) : Recordset(std::vector<FieldInfo>{}));
    answer.rowsAffected = answer.sets.front().rowCountUnfiltered();
    return answer;
  } catch (...) {
    connection.rollback();
    throw;
  }
}

// A save's answers once its flight ran: the versions its rows were left at, and its call's
// result sets (inside a scope, a procedure's cursors fetched in one more flight of the scope).
Command::Answer Command::stored(Connection& connection, RowVersions& rows, std::vector<FlightAnswer>& answers, size_t at) {
  for (size_t i = 0; i < rows.size(); ++i) noteSavedVersion(rows[i], *answers[at + 1 + i].rows);
  Answer answer = answerOf(answers[at]);
  if (connection.inTransaction() && answersWithCursors(answers[at].columnTypes) &&
      answer.sets.front().rowCountUnfiltered() > 0) {
    const int cursors = answer.sets.front().rowCountUnfiltered();
    std::vector<FlightAnswer> fetched = connection.executeFlight(fetchesOf(answer.sets.front()));
    if (const DbError* failure = firstFailure(fetched, 0, fetched.size())) throw *failure;
    answer.sets.clear();
    for (int i = 0; i < cursors; ++i) answer.sets.push_back(std::move(*fetched[static_cast<size_t>(i)].rows));
    answer.rowsAffected = answer.sets.front().rowCountUnfiltered();
  }
  if (versions_) *versions_ = std::move(rows);
  return answer;
}

int Command::executeValue(const QString& procedure, const Params& params) {
  if (refuseBadName(procedure)) return 0;
  int value = 0;
  const bool ok = run([&](Connection& connection, bool inScope) {
    Answer answer = call(connection, inScope, {procedureCallText(procedure, params.size()), params, false}, procedure);
    recordsAffected_ = answer.rowsAffected;
    const Recordset& result = answer.sets.front();
    if (result.fieldCount() == 0 || result.rowCountUnfiltered() == 0) return;
    value = result.cell(0, 0).toInt();
    for (int column = 1; column < result.fieldCount(); ++column) {
      outValues_.push_back(result.cell(0, column));
    }
  });
  return ok ? value : 0;
}

std::unique_ptr<Recordset> Command::executeRecordset(const QString& procedure,
                                                     const Params& params) {
  if (refuseBadName(procedure)) return nullptr;
  std::unique_ptr<Recordset> first;
  const bool ok = run([&](Connection& connection, bool inScope) {
    Answer answer = call(connection, inScope, {procedureCallText(procedure, params.size()), params, false}, procedure);
    // One set per cursor, in the order the procedure opened them.
    std::vector<std::unique_ptr<Recordset>> sets;
    for (Recordset& set : answer.sets) sets.push_back(std::make_unique<Recordset>(std::move(set)));
    recordsAffected_ = answer.rowsAffected;
    for (size_t i = sets.size() - 1; i > 0; --i) sets[i - 1]->setNext(std::move(sets[i]));
    first = std::move(sets.front());
  });
  return ok ? std::move(first) : nullptr;
}

bool Command::executeRecordsetInPieces(const QString& procedure, const Params& params, int rowsPerPiece,
                                       const std::function<void(Recordset&)>& piece, const QString& orderBy) {
  if (refuseBadName(procedure) || (!leadingProcedure_.isEmpty() && refuseBadName(leadingProcedure_))) return false;
  leadingRows_.reset();
  return run([&](Connection& connection, bool inScope) {
    // A name of its own per read: a cursor a failed caller left open lives on to its transaction's end.
    static std::atomic<int> reads = 0;
    const QString cursor = QStringLiteral("piece_read_%1").arg(++reads);
    // Planned as a cursor is, for its first rows: while the caller lays one piece the next is read,
    // so a plan that streams its rows keeps both sides busy, where one that sorts the whole result
    // first leaves the caller waiting for it (the year's day book of a large book: first rows after
    // 0.3 s and all in 5 s streaming, against 6.4 to 7.3 s sorting everything before the first).
    QString query = procedureCallText(procedure, params.size());
    if (!orderBy.isEmpty()) query += QStringLiteral(" ORDER BY ") + orderBy;
    // The cursor is declared in the flight of its first piece, and its transaction's end goes
    // after the last piece without a wait for its answer: one round trip a piece.
    std::vector<FlightStatement> opening;
    if (timeoutSeconds_ > 0) opening.push_back(timeoutStatement(timeoutSeconds_));
    if (workMemoryMegabytes_ > 0)
      opening.push_back({QStringLiteral("SELECT set_config('work_mem', $1, true)"),
                         {Value::text(QString::number(workMemoryMegabytes_) + QStringLiteral("MB"))}});
    const bool leading = !leadingProcedure_.isEmpty();
    const size_t leadingAt = opening.size();
    if (leading) opening.push_back({procedureCallText(leadingProcedure_, leadingParams_.size()), leadingParams_, false});
    opening.push_back({QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(cursor) + query, params, false});
    const int size = std::max(rowsPerPiece, 1);
    if (!inScope) connection.begin();
    try {
      {
        // The next piece is read while this one is handed on.
        CursorReadAhead reader(connection, std::move(opening), QStringLiteral("FETCH %1 FROM %2").arg(size).arg(cursor), size);
        for (bool first = true; std::optional<Recordset> rows = reader.next(); first = false) {
          if (first && leading) leadingRows_ = reader.takeOpeningRows(leadingAt);
          recordsAffected_ += rows->rowCountUnfiltered();
          piece(*rows);
        }
      }
      if (inScope)
        connection.execute(QStringLiteral("CLOSE ") + cursor);
      else
        connection.commitWithoutWaiting({QStringLiteral("CLOSE ") + cursor});
    } catch (...) {
      if (!inScope) connection.rollback();
      throw;
    }
  });
}

std::unique_ptr<Recordset> Command::executeStatement(const QString& sql, const Params& params, bool typed) {
  std::unique_ptr<Recordset> result;
  const bool ok = run([&](Connection& connection, bool inScope) {
    Answer answer = call(connection, inScope, {sql, params, typed}, QString());
    recordsAffected_ = answer.rowsAffected;
    result = std::make_unique<Recordset>(std::move(answer.sets.front()));
  });
  return ok ? std::move(result) : nullptr;
}

}  // namespace db

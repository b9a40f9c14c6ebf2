#include "Command.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <QRegularExpression>
#include "Connection.h"
#include "ConnectionPool.h"
#include "DbError.h"
#include "TransactionScope.h"
#include "cursor_read_ahead.h"
#include "wait_turn.h"
#include "save_failure.h"
#include "save_wait.h"
#include "unique_keys.h"

namespace db {

namespace {

constexpr unsigned RefcursorOid = 1790;

const QString CallSavepoint = QStringLiteral("command_call");

QString callText(const QString& procedure, size_t parameterCount) {
  QStringList placeholders;
  for (size_t i = 1; i <= parameterCount; ++i) placeholders << QStringLiteral("$%1").arg(i);
  return QStringLiteral("SELECT * FROM %1(%2)").arg(procedure, placeholders.join(QStringLiteral(", ")));
}

QString quotedIdentifier(QString name) {
  return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The statement timeout of one call: local to the call's transaction, and inside a scope put
// back as it was once the call is over.
class CallTimeout {
public:
  CallTimeout(Connection& connection, int seconds, bool restore) : connection_(connection) {
    if (seconds <= 0) return;
    if (restore) {
      previous_ = connection_.execute(QStringLiteral("SELECT current_setting('statement_timeout')"))
                      .cell(0, 0)
                      .toString();
    }
    set(QString::number(static_cast<qint64>(seconds) * 1000));
  }
  void finish() {
    if (!previous_.isEmpty()) set(previous_);
  }

private:
  void set(const QString& value) {
    connection_.execute(QStringLiteral("SELECT set_config('statement_timeout', $1, true)"),
                        {Value::text(value)});
  }
  Connection& connection_;
  QString previous_;
};

}  // namespace

Command::Command(const QString& connectionString) : connectionString_(connectionString) {}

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
  RowVersions saved = versions_ ? *versions_ : RowVersions();
  // The rows are locked at their read versions first, and read again once the work is done.
  const auto store = [&](Connection& connection) {
    lockAtReadVersions(connection, saved);
    work(connection);
    noteSavedVersions(connection, saved);
  };
  try {
    throwIfStopAsked();  // a stopped load makes no further call
    throwIfInsideTurn();  // before it could join the waiting save's transaction
    TransactionScope* scope = TransactionScope::find(connectionString_);
    // A failed scope is rolled back whatever follows; refuse at once with its first error.
    if (scope && scope->failed()) throw *scope->firstError();
    if (stores_ || scope) wait.emplace();
    lease = std::make_unique<Lease>(ConnectionPool::instance().acquire(connectionString_));
    Connection& connection = **lease;
    if (!lease->inScope()) {
      // Refcursors live only as long as the transaction that opened them.
      TransactionGuard transaction(connection);
      CallTimeout timeout(connection, timeoutSeconds_, false);
      store(connection);
      transaction.commit();
    } else if (useSavepoint_) {
      connection.execute(QStringLiteral("SAVEPOINT ") + CallSavepoint);
      try {
        CallTimeout timeout(connection, timeoutSeconds_, true);
        store(connection);
        timeout.finish();
        connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + CallSavepoint);
      } catch (const DbError&) {
        connection.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + CallSavepoint);
        connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + CallSavepoint);
        throw;
      }
    } else {
      try {
        CallTimeout timeout(connection, timeoutSeconds_, true);
        store(connection);
        timeout.finish();
      } catch (const DbError& error) {
        lease->scope()->markFailed(error);
        throw;
      }
    }
    notices_ = connection.takeNotices();
    if (versions_) *versions_ = std::move(saved);
    return true;
  } catch (const DbError& caught) {
    if (lease) notices_ = (*lease)->takeNotices();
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

int Command::executeValue(const QString& procedure, const Params& params) {
  if (refuseBadName(procedure)) return 0;
  int value = 0;
  const bool ok = run([&](Connection& connection) {
    Recordset result = connection.executeUntyped(callText(procedure, params.size()), params);
    recordsAffected_ = connection.rowsAffected();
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
  const bool ok = run([&](Connection& connection) {
    auto result = std::make_unique<Recordset>(
        connection.executeUntyped(callText(procedure, params.size()), params));
    recordsAffected_ = connection.rowsAffected();
    const std::vector<unsigned> types = connection.lastColumnTypes();
    if (types.size() != 1 || types.front() != RefcursorOid) {
      first = std::move(result);
      return;
    }
    // One set per cursor, in the order the procedure opened them; every cursor is fetched,
    // then closed, in one exchange with the server.
    const int cursors = result->rowCountUnfiltered();
    if (cursors == 0) {
      first = std::move(result);
      return;
    }
    QStringList fetches;
    QStringList closes;
    for (int row = 0; row < cursors; ++row) {
      const QString cursor = quotedIdentifier(result->cell(row, 0).toString());
      fetches << QStringLiteral("FETCH ALL FROM ") + cursor;
      closes << QStringLiteral("CLOSE ") + cursor;
    }
    std::vector<Recordset> answers = connection.executeEach(fetches + closes);
    std::vector<std::unique_ptr<Recordset>> sets;
    for (int row = 0; row < cursors; ++row) {
      sets.push_back(std::make_unique<Recordset>(std::move(answers[static_cast<size_t>(row)])));
    }
    recordsAffected_ = sets.front()->rowCountUnfiltered();
    for (size_t i = sets.size() - 1; i > 0; --i) sets[i - 1]->setNext(std::move(sets[i]));
    first = std::move(sets.front());
  });
  return ok ? std::move(first) : nullptr;
}

bool Command::executeRecordsetInPieces(const QString& procedure, const Params& params, int rowsPerPiece,
                                       const std::function<void(Recordset&)>& piece, const QString& orderBy) {
  if (refuseBadName(procedure)) return false;
  return run([&](Connection& connection) {
    // A name of its own per read: a cursor a failed caller left open lives on to its transaction's end.
    static std::atomic<int> reads = 0;
    const QString cursor = QStringLiteral("piece_read_%1").arg(++reads);
    // Planned as a cursor is, for its first rows: while the caller lays one piece the next is read,
    // so a plan that streams its rows keeps both sides busy, where one that sorts the whole result
    // first leaves the caller waiting for it (the year's day book of a large book: first rows after
    // 0.3 s and all in 5 s streaming, against 6.4 to 7.3 s sorting everything before the first).
    QString query = callText(procedure, params.size());
    if (!orderBy.isEmpty()) query += QStringLiteral(" ORDER BY ") + orderBy;
    connection.executeUntyped(QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(cursor) + query, params);
    const int size = std::max(rowsPerPiece, 1);
    {
      // The next piece is read while this one is handed on.
      CursorReadAhead reader(connection, QStringLiteral("FETCH %1 FROM %2").arg(size).arg(cursor), size);
      while (std::optional<Recordset> rows = reader.next()) {
        recordsAffected_ += rows->rowCountUnfiltered();
        piece(*rows);
      }
    }
    connection.execute(QStringLiteral("CLOSE ") + cursor);
  });
}

std::unique_ptr<Recordset> Command::executeStatement(const QString& sql, const Params& params) {
  std::unique_ptr<Recordset> result;
  const bool ok = run([&](Connection& connection) {
    result = std::make_unique<Recordset>(connection.execute(sql, params));
    recordsAffected_ = connection.rowsAffected();
  });
  return ok ? std::move(result) : nullptr;
}

}  // namespace db

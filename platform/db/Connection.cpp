#include "Connection.h"

#include <libpq-fe.h>
#include <poll.h>
#include <algorithm>
#include <atomic>
#include <limits>
#include <QByteArray>
#include "commit_fault.h"
#include "commit_outcome.h"
#include "save_failure.h"
#include "pipeline.h"
#include "wait_turn.h"

namespace db {

namespace {

// Server type OIDs (pg_type) the results map to their own kinds; everything else is text.
enum : Oid {
  BoolOid = 16,
  ByteaOid = 17,
  Int8Oid = 20,
  Int2Oid = 21,
  Int4Oid = 23,
  Float4Oid = 700,
  Float8Oid = 701,
  MoneyOid = 790,
  NumericOid = 1700,
};

// Waits no longer than this for a server that does not answer when connecting.
constexpr const char* ConnectTimeoutSeconds = "15";

std::atomic<int> lockTimeout{10000};

FieldType fieldTypeOf(Oid type) {
  switch (type) {
    case Int2Oid:
    case Int4Oid: return FieldType::Int;
    case Int8Oid: return FieldType::BigInt;
    case BoolOid: return FieldType::Bool;
    case NumericOid:
    case MoneyOid: return FieldType::Money;
    case Float4Oid:
    case Float8Oid: return FieldType::Double;
    case ByteaOid: return FieldType::Bytes;
    default: return FieldType::Text;
  }
}

// The money type prints with the server's currency symbol and grouping ("$1,234.50");
// keep the sign, digits and point so that it reads as numeric text.
QString moneyDigits(const char* text) {
  QString digits;
  for (const char* c = text; *c; ++c) {
    if ((*c >= '0' && *c <= '9') || *c == '.' || *c == '-') digits += QLatin1Char(*c);
  }
  if (text[0] == '(') digits.prepend(QLatin1Char('-'));
  return digits;
}

double realValue(const char* text) {
  if (qstrcmp(text, "NaN") == 0) return std::numeric_limits<double>::quiet_NaN();
  if (qstrcmp(text, "Infinity") == 0) return std::numeric_limits<double>::infinity();
  if (qstrcmp(text, "-Infinity") == 0) return -std::numeric_limits<double>::infinity();
  return QByteArray(text).toDouble();
}

QVariant cellValue(const PGresult* result, int row, int column, FieldType type, Oid oid) {
  if (PQgetisnull(result, row, column)) return {};
  const char* text = PQgetvalue(result, row, column);
  switch (type) {
    case FieldType::Int: return QVariant(QByteArray(text).toInt());
    case FieldType::BigInt: return QVariant(QByteArray(text).toLongLong());
    case FieldType::Bool: return QVariant(text[0] == 't');
    case FieldType::Money:
      return QVariant(oid == MoneyOid ? moneyDigits(text) : QString::fromLatin1(text));
    case FieldType::Double: return QVariant(realValue(text));
    case FieldType::Bytes: {
      size_t length = 0;
      unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
      QByteArray value(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
      PQfreemem(bytes);
      return QVariant(value);
    }
    case FieldType::Text: break;
  }
  return QVariant(QString::fromUtf8(text, PQgetlength(result, row, column)));
}

QString field(const PGresult* result, int code) {
  return QString::fromUtf8(PQresultErrorField(result, code));
}

// The client library's text stays in the error's detail; the user reads the system's words.
DbError connectionError(PGconn* conn, bool opening = false) {
  QString message = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString();
  if (message.isEmpty()) message = QStringLiteral("connection to the database server failed");
  return connectionFailure(message, opening ? QStringLiteral("08001") : QStringLiteral("08006"), opening);
}

// A server error as the user reads it: the end of the session or a lock held past the
// session's lock_timeout in the system's words, the server's own text kept as the detail.
DbError serverError(const PGresult* result, const QString& message) {
  const QString sqlState = field(result, PG_DIAG_SQLSTATE);
  if (isConnectionFailure(sqlState)) return connectionFailure(message, sqlState, false);
  if (sqlState == QLatin1String("55P03")) return DbError(anotherDeskSavingText(), sqlState, message);
  return DbError(message, sqlState, field(result, PG_DIAG_MESSAGE_DETAIL), field(result, PG_DIAG_CONSTRAINT_NAME));
}

// The transaction's id, read after each statement of a transaction; and the server's
// generation, asked once per connection and only when a commit needs it: a statement reading
// pg_stat_activity costs more planning than many a save's own work.
constexpr const char* MarkSql = "SELECT txid_current_if_assigned()";
constexpr const char* GenerationSql =
    "SELECT pid::text FROM pg_stat_activity WHERE backend_type = 'checkpointer'";

}  // namespace

struct Connection::Impl {
  PGconn* conn = nullptr;
  QString connectionString;
  QStringList notices;
  std::int64_t rowsAffected = 0;
  std::vector<unsigned> columnTypes;
  // The checkpointer's pid, read at the first commit that needs it: a restart of the server,
  // after a crash too, ends every connection, so it cannot change while this one lives.
  QString serverGeneration;
  // Work owed to the server, sent ahead of the next statement rather than on its own: the
  // session's reset when the connection went back to its pool, and a BEGIN.
  bool resetOwed = false;
  bool beginOwed = false;
  // The transaction's id as read right after its last statement, so COMMIT need not ask.
  bool markCurrent = false;
  CommitMark mark;

  static void receiveNotice(void* self, const PGresult* result) {
    QString text = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (text.isEmpty()) text = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    static_cast<Impl*>(self)->notices << text;
  }

  PGconn* live() const {
    if (!conn) throw DbError(QStringLiteral("the connection is not open"), QStringLiteral("08003"));
    return conn;
  }

  // Checks the outcome of one statement; throws the server's error.
  Result check(PGresult* raw) {
    Result result(raw);
    if (!result) throw connectionError(conn);
    switch (PQresultStatus(result.get())) {
      case PGRES_COMMAND_OK:
      case PGRES_TUPLES_OK:
      case PGRES_EMPTY_QUERY: break;
      default: {
        QString message = field(result.get(), PG_DIAG_MESSAGE_PRIMARY);
        if (message.isEmpty()) {
          if (PQstatus(conn) != CONNECTION_OK) throw connectionError(conn);
          message = QString::fromUtf8(PQresultErrorMessage(result.get())).trimmed();
        }
        throw serverError(result.get(), message);
      }
    }
    rowsAffected = QByteArray(PQcmdTuples(result.get())).toLongLong();
    return result;
  }

  Recordset toRecordset(const PGresult* result) {
    const int columns = PQnfields(result);
    std::vector<FieldInfo> fields;
    std::vector<Oid> oids;
    columnTypes.clear();
    for (int c = 0; c < columns; ++c) {
      const Oid oid = PQftype(result, c);
      oids.push_back(oid);
      columnTypes.push_back(oid);
      fields.push_back({QString::fromUtf8(PQfname(result, c)), fieldTypeOf(oid),
                        static_cast<unsigned>(PQftable(result, c)), PQftablecol(result, c)});
    }
    Recordset recordset(fields);
    const int rows = PQntuples(result);
    // Rows go from the server's text straight into the columns, unless a column needs its
    // text reworked first (the money type's symbol and grouping, escaped byte strings).
    const bool plainText = std::none_of(oids.begin(), oids.end(), [](Oid oid) { return oid == MoneyOid || oid == ByteaOid; });
    if (plainText) {
      // UTF-8 takes at least as many bytes as UTF-16 takes code units: the bytes bound the text.
      // Read row by row, as the result lies in memory: a column at a time across a large
      // result misses the cache on every row.
      std::vector<int> textColumns;
      for (int c = 0; c < columns; ++c) {
        if (fields[static_cast<size_t>(c)].type == FieldType::Text) textColumns.push_back(c);
      }
      std::vector<std::int64_t> textBytes(static_cast<size_t>(columns), 0);
      for (int r = 0; r < rows; ++r) {
        for (const int c : textColumns) textBytes[static_cast<size_t>(c)] += PQgetlength(result, r, c);
      }
      recordset.reserve(rows, textBytes);
      std::vector<Recordset::ServerText> cells(static_cast<size_t>(columns));
      for (int r = 0; r < rows; ++r) {
        takeWaitTurn();
        throwIfStopAsked();
        for (int c = 0; c < columns; ++c) {
          const bool null = PQgetisnull(result, r, c);
          cells[static_cast<size_t>(c)] = {null ? nullptr : PQgetvalue(result, r, c), null ? 0 : PQgetlength(result, r, c)};
        }
        recordset.appendServerRow(cells);
      }
    } else {
      for (int r = 0; r < rows; ++r) {
        takeWaitTurn();
        throwIfStopAsked();
        std::vector<QVariant> values;
        values.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
          values.push_back(cellValue(result, r, c, fields[static_cast<size_t>(c)].type, oids[static_cast<size_t>(c)]));
        }
        recordset.appendRow(std::move(values));
      }
    }
    recordset.setRecordsAffected(rowsAffected);
    return recordset;
  }

  Recordset run(const QString& sql, const Params& params, bool typed) {
    PGconn* handle = live();
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    std::vector<Oid> types;
    texts.reserve(params.size());
    for (const Value& param : params) {
      texts.push_back(param.wireText());
      values.push_back(param.isNull() ? nullptr : texts.back().constData());
      types.push_back(typed ? param.typeOid() : 0);
    }
    const QByteArray text = sql.toUtf8();
    const PipelineStatement statement{text.constData(), static_cast<int>(params.size()),
                                      types.empty() ? nullptr : types.data(),
                                      values.empty() ? nullptr : values.data()};
    if (!inOpenTransaction()) {
      payResetOwed();
      if (WaitTurn::isSet()) return toRecordset(awaitTakingTurns(statement).get());
      Result result = check(PQexecParams(handle, statement.sql, statement.parameterCount,
                                         statement.types, statement.values, nullptr, nullptr, 0));
      return toRecordset(result.get());
    }
    return toRecordset(runInTransaction({statement}).front().get());
  }

  // One statement sent, its answer awaited while the thread takes its turns; the first failure
  // is the outcome, as with a plain exchange.
  Result awaitTakingTurns(const PipelineStatement& statement) {
    PGconn* handle = live();
    if (!PQsendQueryParams(handle, statement.sql, statement.parameterCount, statement.types, statement.values,
                           nullptr, nullptr, 0))
      throw connectionError(handle);
    Result outcome;
    for (;;) {
      awaitAnswerTakingTurns(handle);
      Result answer(PQgetResult(handle));
      if (!answer) break;
      const bool failedBefore = outcome && PQresultStatus(outcome.get()) == PGRES_FATAL_ERROR;
      if (!failedBefore) outcome = std::move(answer);
    }
    return check(outcome.release());
  }

  // Statements in a transaction go in one exchange with what is owed before them (the reset in
  // a segment of its own, so that a rollback cannot undo it; the BEGIN) and with the read of the
  // transaction's id after them. Throws the first failure; the server skips what follows it.
  std::vector<Result> runInTransaction(const std::vector<PipelineStatement>& statements) {
    std::vector<PipelineStatement> sent;
    const bool resetSent = resetOwed;
    if (resetSent) {
      sent.push_back({"RESET ALL"});
      sent.push_back({"DISCARD TEMP", 0, nullptr, nullptr, true});
    }
    const bool beginSent = beginOwed;
    if (beginSent) sent.push_back({"BEGIN"});
    for (PipelineStatement statement : statements) {
      statement.endsSegment = false;
      sent.push_back(statement);
    }
    sent.push_back({MarkSql, 0, nullptr, nullptr, true});
    std::vector<Result> answers = exchangePipeline(conn, sent);
    markCurrent = false;
    size_t at = 0;
    if (resetSent) {
      check(answers[at].release());
      check(answers[at + 1].release());
      resetOwed = false;
      at += 2;
    }
    if (beginSent) {
      check(answers[at++].release());
      beginOwed = false;
    }
    std::vector<Result> results;
    for (size_t i = 0; i < statements.size(); ++i) results.push_back(check(answers[at++].release()));
    noteMark(answers[at].get());
    return results;
  }

  bool inOpenTransaction() const { return beginOwed || PQtransactionStatus(conn) == PQTRANS_INTRANS; }

  void noteMark(const PGresult* answer) {
    if (!answer || PQresultStatus(answer) != PGRES_TUPLES_OK || PQntuples(answer) != 1) return;
    mark = {};
    if (!PQgetisnull(answer, 0, 0)) mark.transactionId = QString::fromLatin1(PQgetvalue(answer, 0, 0));
    markCurrent = true;
  }

  void payResetOwed() {
    if (!resetOwed) return;
    check(PQexec(live(), "RESET ALL; DISCARD TEMP"));
    resetOwed = false;
  }

  // What is owed, sent on its own: before a script, which runs as the simple protocol.
  void payOwed() {
    payResetOwed();
    if (beginOwed) {
      check(PQexec(live(), "BEGIN"));
      beginOwed = false;
    }
    markCurrent = false;
  }

  // A statement of our own, no parameters, no rows wanted.
  void command(const char* sql) {
    payOwed();
    check(PQexec(live(), sql));
  }
};

void setLockTimeoutMilliseconds(int milliseconds) { lockTimeout = std::max(milliseconds, 0); }

int lockTimeoutMilliseconds() { return lockTimeout; }

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection() { close(); }

void Connection::open(const QString& connectionString) {
  close();
  const QByteArray text = connectionString.toUtf8();
  // The caller's string comes last so that its own settings win over these defaults.
  const char* keywords[] = {"connect_timeout", "client_encoding", "options", "dbname", nullptr};
  const QByteArray options = QByteArray(SessionOptions) + " -c lock_timeout=" + QByteArray::number(lockTimeout.load());
  const char* values[] = {ConnectTimeoutSeconds, "UTF8", options.constData(), text.constData(), nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    const DbError error = connectionError(conn, true);
    PQfinish(conn);
    throw error;
  }
  PQsetNoticeReceiver(conn, &Impl::receiveNotice, d.get());
  d->conn = conn;
  d->connectionString = connectionString;
}

void Connection::close() {
  if (d->conn) PQfinish(d->conn);
  d->conn = nullptr;
  d->serverGeneration.clear();
  d->resetOwed = d->beginOwed = d->markCurrent = false;
}

bool Connection::isOpen() const { return d->conn != nullptr; }

bool Connection::isBroken() const {
  if (!d->conn) return true;
  // Reads what the server sent while we were idle (a termination message, then the end of
  // the stream), so a lost connection shows up now rather than as the next statement's failure.
  if (PQtransactionStatus(d->conn) != PQTRANS_ACTIVE) {
    pollfd socket{PQsocket(d->conn), POLLIN, 0};
    while (PQstatus(d->conn) == CONNECTION_OK && poll(&socket, 1, 0) > 0 &&
           PQconsumeInput(d->conn)) {
    }
  }
  return PQstatus(d->conn) != CONNECTION_OK;
}

const QString& Connection::connectionString() const { return d->connectionString; }

Recordset Connection::execute(const QString& sql, const Params& params) {
  return d->run(sql, params, true);
}

Recordset Connection::executeUntyped(const QString& sql, const Params& params) {
  return d->run(sql, params, false);
}

std::vector<Recordset> Connection::executeEach(const QStringList& statements) {
  std::vector<Recordset> sets;
  d->live();
  if (!d->inOpenTransaction()) {
    for (const QString& statement : statements) sets.push_back(execute(statement));
    return sets;
  }
  std::vector<QByteArray> texts;
  std::vector<PipelineStatement> sent;
  texts.reserve(static_cast<size_t>(statements.size()));
  for (const QString& statement : statements) {
    texts.push_back(statement.toUtf8());
    sent.push_back({texts.back().constData()});
  }
  for (const Result& result : d->runInTransaction(sent)) sets.push_back(d->toRecordset(result.get()));
  return sets;
}

void Connection::executeScript(const QString& sql) {
  d->command(sql.toUtf8().constData());
}

void Connection::begin() {
  d->live();
  d->beginOwed = true;
  d->markCurrent = false;
}

void Connection::resetBeforeNextUse() { d->resetOwed = true; }

// The transaction's id (none when it wrote nothing) and the server's generation, so that a
// COMMIT whose answer never comes can be looked up afterwards.
CommitMark Connection::markForCommit() {
  if (inFailedTransaction()) return {};  // it can only roll back
  if (!d->markCurrent) {
    Result result(PQexec(d->live(), MarkSql));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
      d->check(result.release());  // throws the server's error
      throw connectionError(d->conn);
    }
    d->noteMark(result.get());
  }
  if (d->mark.transactionId.isEmpty()) return d->mark;
  if (d->serverGeneration.isEmpty()) {
    Result result = d->check(PQexec(d->live(), GenerationSql));
    if (PQntuples(result.get()) == 1) d->serverGeneration = QString::fromLatin1(PQgetvalue(result.get(), 0, 0));
  }
  d->mark.serverGeneration = d->serverGeneration;
  return d->mark;
}

void Connection::commit() {
  PGconn* handle = d->live();
  if (d->beginOwed) {  // nothing was sent: nothing to commit
    d->beginOwed = false;
    return;
  }
  const CommitMark mark = markForCommit();
  d->markCurrent = false;
  Result answer;
  if (PQsendQuery(handle, "COMMIT")) {
    runAfterCommitSent(*this);
    for (;;) {
      awaitAnswerTakingTurns(handle);
      PGresult* next = PQgetResult(handle);
      if (!next) break;
      if (answer) PQclear(next); else answer.reset(next);
    }
  }
  const bool committed = answer && PQresultStatus(answer.get()) == PGRES_COMMAND_OK &&
                         qstrcmp(PQcmdStatus(answer.get()), "COMMIT") == 0;
  if (!committed && PQstatus(handle) != CONNECTION_OK) {
    // The answer was lost with the connection: only the server knows what became of it.
    const DbError lost = connectionError(handle);
    if (mark.transactionId.isEmpty()) throw lost;
    switch (askCommitOutcome(d->connectionString, mark)) {
      case CommitOutcome::Committed: return;
      case CommitOutcome::Aborted: throw lost;
      case CommitOutcome::NotKnown: throw commitNotKnownError(lost);
    }
  }
  Result result = d->check(answer.release());
  // COMMIT of a transaction that had failed succeeds as a statement but answers ROLLBACK.
  if (qstrcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0) {
    throw DbError(QStringLiteral("the transaction was rolled back"), QStringLiteral("40000"));
  }
}

void Connection::rollback() {
  d->markCurrent = false;
  if (d->beginOwed) {
    d->beginOwed = false;
    return;
  }
  if (!inTransaction()) return;
  try {
    d->check(PQexec(d->live(), "ROLLBACK"));
  } catch (const DbError&) {
    // The connection is in an unknown state; isBroken/inTransaction keep it out of the pool.
  }
}

bool Connection::inTransaction() const {
  if (!d->conn) return false;
  if (d->beginOwed) return true;
  const PGTransactionStatusType status = PQtransactionStatus(d->conn);
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

bool Connection::inFailedTransaction() const {
  return d->conn && PQtransactionStatus(d->conn) == PQTRANS_INERROR;
}

void Connection::setStatementTimeout(int milliseconds) {
  execute(QStringLiteral("SELECT set_config('statement_timeout', $1, false)"),
          {Value::text(QString::number(qMax(0, milliseconds)))});
}

std::int64_t Connection::rowsAffected() const { return d->rowsAffected; }

const std::vector<unsigned>& Connection::lastColumnTypes() const { return d->columnTypes; }

QStringList Connection::takeNotices() {
  QStringList notices;
  notices.swap(d->notices);
  return notices;
}

pg_conn* Connection::handle() const { return d->conn; }

TransactionGuard::TransactionGuard(Connection& connection) : connection_(connection) {
  if (!connection_.inTransaction()) connection_.begin();
}

TransactionGuard::~TransactionGuard() {
  if (!done_) connection_.rollback();
}

void TransactionGuard::commit() {
  done_ = true;
  connection_.commit();
}

}  // namespace db

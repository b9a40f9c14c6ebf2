#include "Connection.h"

#include <libpq-fe.h>
#include <poll.h>
#include <algorithm>
#include <atomic>
#include <limits>
#include <QByteArray>
#include "ConnectionString.h"
#include "commit_fault.h"
#include "commit_outcome.h"
#include "pipeline.h"
#include "read_ahead.h"
#include "save_failure.h"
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
constexpr int ConnectTimeoutSeconds = 15;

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

// The transaction's id, read in a transaction's flights until the server has assigned one.
constexpr const char* MarkSql = "SELECT txid_current_if_assigned()";

// The texts and values of a flight's statements, kept alive while libpq reads them.
class Bound {
public:
  explicit Bound(const std::vector<FlightStatement>& statements) {
    sql_.reserve(statements.size());
    texts_.reserve(statements.size());
    values_.reserve(statements.size());
    types_.reserve(statements.size());
    for (const FlightStatement& statement : statements) {
      sql_.push_back(statement.sql.toUtf8());
      auto& texts = texts_.emplace_back();
      auto& values = values_.emplace_back();
      auto& types = types_.emplace_back();
      texts.reserve(statement.params.size());
      for (const Value& param : statement.params) {
        texts.push_back(param.wireText());
        values.push_back(param.isNull() ? nullptr : texts.back().constData());
        types.push_back(statement.typed ? param.typeOid() : 0);
      }
    }
  }
  PipelineStatement operator[](size_t i) const {
    return {sql_[i].constData(), static_cast<int>(values_[i].size()), types_[i].empty() ? nullptr : types_[i].data(),
            values_[i].empty() ? nullptr : values_[i].data()};
  }

private:
  std::vector<QByteArray> sql_;
  std::vector<std::vector<QByteArray>> texts_;
  std::vector<std::vector<const char*>> values_;
  std::vector<std::vector<Oid>> types_;
};

}  // namespace

struct Connection::Impl {
  PGconn* conn = nullptr;
  QString connectionString;
  QString databaseKey;  // whose reads sent ahead this connection may answer from
  QStringList notices;
  std::int64_t rowsAffected = 0;
  std::vector<unsigned> columnTypes;
  // Read once, with the connection's first BEGIN: a restart of the server, after a crash too,
  // ends every connection, so it cannot change while this one lives.
  QString serverIdentity;
  // A borrower ran a script, which may have set anything for the session: the next borrower of
  // the pooled connection has it reset first.
  bool sessionStateHeld = false;
  // Work owed to the server, sent ahead of the next statement rather than on its own: the
  // session's reset when the connection went back to its pool, and a BEGIN.
  bool resetOwed = false;
  bool beginOwed = false;
  // The open transaction's id once the server assigned one (it never changes after), and
  // whether anything was sent since it was last read: COMMIT need not ask for it.
  QString transactionId;
  bool markCurrent = true;
  // The segments of a read's end sent without waiting: their answers are taken first thing.
  int segmentsOwed = 0;

  static void receiveNotice(void* self, const PGresult* result) {
    QString text = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (text.isEmpty()) text = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    static_cast<Impl*>(self)->notices << text;
  }

  PGconn* live() {
    if (!conn) throw DbError(QStringLiteral("the connection is not open"), QStringLiteral("08003"));
    if (segmentsOwed > 0) {
      readPipeline(conn, segmentsOwed, 0);
      segmentsOwed = 0;
    }
    return conn;
  }

  // The server's error of one statement, or none.
  std::optional<DbError> failureOf(const PGresult* result) const {
    if (!result) return connectionError(conn);
    switch (PQresultStatus(result)) {
      case PGRES_COMMAND_OK:
      case PGRES_TUPLES_OK:
      case PGRES_EMPTY_QUERY: return std::nullopt;
      default: break;
    }
    QString message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty()) {
      if (PQstatus(conn) != CONNECTION_OK) return connectionError(conn);
      message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    }
    return serverError(result, message);
  }

  // Checks the outcome of one statement; throws the server's error.
  Result check(PGresult* raw) {
    Result result(raw);
    if (const std::optional<DbError> failure = failureOf(result.get())) throw *failure;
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

  FlightAnswer answerOf(const PGresult* result) {
    FlightAnswer answer;
    if (!result) return answer;  // skipped
    answer.error = failureOf(result);
    if (answer.error) return answer;
    rowsAffected = answer.rowsAffected = QByteArray(PQcmdTuples(const_cast<PGresult*>(result))).toLongLong();
    answer.rows = toRecordset(result);
    answer.columnTypes = columnTypes;
    return answer;
  }

  bool inOpenTransaction() const { return beginOwed || PQtransactionStatus(conn) == PQTRANS_INTRANS; }

  void noteMark(const PGresult* answer) {
    if (!answer || PQresultStatus(answer) != PGRES_TUPLES_OK || PQntuples(answer) != 1) return;
    if (!PQgetisnull(answer, 0, 0)) transactionId = QString::fromLatin1(PQgetvalue(answer, 0, 0));
    markCurrent = true;
  }

  void noteIdentity(const PGresult* answer) {
    if (answer && PQresultStatus(answer) == PGRES_TUPLES_OK && PQntuples(answer) == 1)
      serverIdentity = QString::fromUtf8(PQgetvalue(answer, 0, 0));
  }

  void endTransaction() {
    beginOwed = false;
    transactionId.clear();
    markCurrent = true;
  }

  // One exchange: what is owed (the reset in a segment of its own, so that a rollback cannot
  // undo it; the server's identity ahead of the connection's first BEGIN, on its own, so that
  // its failure can fail nothing; the BEGIN), the statements, and inside a transaction its id
  // while it is not known. Inside a transaction the statements are one segment, so the server
  // skips what follows a failure; outside each is a segment of its own. `ending` statements
  // end the transaction themselves (its COMMIT among them). Reads sent ahead (`ahead`) go
  // before the statements and any BEGIN, each on its own, their answers in `aheadAnswers`.
  // Every statement's answer, in order.
  std::vector<Result> exchange(const std::vector<PipelineStatement>& statements, bool ending = false,
                               const std::vector<PipelineStatement>& ahead = {},
                               std::vector<Result>* aheadAnswers = nullptr) {
    PGconn* handle = live();
    const bool transaction = inOpenTransaction();
    std::vector<PipelineStatement> sent;
    const bool reset = resetOwed;
    if (reset) {
      sent.push_back({"RESET ALL"});
      sent.push_back({"DISCARD TEMP", 0, nullptr, nullptr, true});
    }
    const bool begin = beginOwed;
    const bool identity = begin && serverIdentity.isEmpty();
    if (identity) sent.push_back({ServerIdentitySql, 0, nullptr, nullptr, true});
    const size_t firstAhead = sent.size();
    for (PipelineStatement read : ahead) {
      read.endsSegment = true;
      sent.push_back(read);
    }
    if (begin) sent.push_back({"BEGIN"});
    const size_t first = sent.size();
    for (PipelineStatement statement : statements) {
      statement.endsSegment = !transaction;
      sent.push_back(statement);
    }
    const bool mark = transaction && !ending && transactionId.isEmpty();
    if (mark) sent.push_back({MarkSql});
    if (sent.empty()) return {};
    sent.back().endsSegment = true;
    if (transaction) markCurrent = !transactionId.isEmpty() && !ending;
    std::vector<Result> answers = exchangePipeline(handle, sent);
    size_t at = 0;
    if (reset) {
      check(answers[0].release());
      check(answers[1].release());
      resetOwed = false;
      sessionStateHeld = false;
      at = 2;
    }
    if (identity) noteIdentity(answers[at++].get());
    for (size_t i = firstAhead; i < firstAhead + ahead.size(); ++i)
      if (aheadAnswers) aheadAnswers->push_back(std::move(answers[i]));
    at += ahead.size();
    if (begin) {
      check(answers[at++].release());
      beginOwed = false;
    }
    if (mark) noteMark(answers.back().get());
    if (ending) endTransaction();
    std::vector<Result> results;
    for (size_t i = first; i < first + statements.size(); ++i) results.push_back(std::move(answers[i]));
    return results;
  }

  // The statements' answers, those kept from reads sent ahead taken first (outside a
  // transaction); throws only when the connection failed.
  std::vector<FlightAnswer> flight(const std::vector<FlightStatement>& statements, bool ending = false) {
    live();
    std::vector<FlightAnswer> answers(statements.size());
    std::vector<size_t> asked;
    const bool transaction = inOpenTransaction();
    for (size_t i = 0; i < statements.size(); ++i) {
      std::optional<FlightAnswer> kept = transaction ? std::nullopt : ReadsAhead::take(databaseKey, statements[i]);
      if (kept)
        answers[i] = std::move(*kept);
      else
        asked.push_back(i);
    }
    if (!asked.empty()) {
      std::vector<FlightStatement> toSend;
      for (const size_t i : asked) toSend.push_back(statements[i]);
      // Reads sent ahead to this database and not sent yet go first, each on its own, with a
      // flight outside any transaction. A transaction's flights leave them for its COMMIT's
      // flight: what a screen shows once its record is stored (the next number) must be read
      // after the record is, never before.
      const std::vector<FlightStatement> ahead =
          !transaction ? ReadsAhead::takeUnsent(databaseKey, toSend) : std::vector<FlightStatement>();
      const Bound bound(toSend);
      const Bound boundAhead(ahead);
      std::vector<PipelineStatement> pipeline;
      std::vector<PipelineStatement> aheadPipeline;
      for (size_t i = 0; i < toSend.size(); ++i) pipeline.push_back(bound[i]);
      for (size_t i = 0; i < ahead.size(); ++i) aheadPipeline.push_back(boundAhead[i]);
      std::vector<Result> aheadResults;
      const std::vector<Result> results = exchange(pipeline, ending, aheadPipeline, &aheadResults);
      if (!ahead.empty()) {
        std::vector<FlightAnswer> kept;
        for (size_t k = 0; k < aheadResults.size() && aheadResults[k]; ++k) kept.push_back(answerOf(aheadResults[k].get()));
        ReadsAhead::keepAnswers(databaseKey, ahead, kept);
      }
      for (size_t k = 0; k < asked.size(); ++k) answers[asked[k]] = answerOf(results[k].get());
      if (PQstatus(conn) != CONNECTION_OK) {
        // Whatever came, the flight broke off: the first failure it met says how.
        for (const FlightAnswer& answer : answers)
          if (answer.error) throw *answer.error;
        throw connectionError(conn);
      }
    }
    const FlightAnswer& last = answers.back();
    rowsAffected = last.rowsAffected;
    columnTypes = last.columnTypes;
    return answers;
  }

  Recordset run(const QString& sql, const Params& params, bool typed) {
    FlightAnswer answer = std::move(flight({{sql, params, typed}}).front());
    if (answer.error) throw *answer.error;
    return std::move(*answer.rows);
  }

  void payResetOwed() {
    if (!resetOwed) return;
    check(PQexec(live(), "RESET ALL; DISCARD TEMP"));
    resetOwed = false;
    sessionStateHeld = false;
  }

  // What is owed, sent on its own: before a script, which runs as the simple protocol.
  void payOwed() {
    payResetOwed();
    if (beginOwed) {
      if (serverIdentity.isEmpty()) {
        Result identity(PQexec(live(), ServerIdentitySql));
        noteIdentity(identity.get());
      }
      check(PQexec(live(), "BEGIN"));
      beginOwed = false;
    }
  }

  // A statement of our own, no parameters, no rows wanted.
  void command(const char* sql) {
    payOwed();
    const bool transaction = inOpenTransaction();
    if (transaction) markCurrent = !transactionId.isEmpty();
    check(PQexec(live(), sql));
  }
};

void setLockTimeoutMilliseconds(int milliseconds) { lockTimeout = std::max(milliseconds, 0); }

int lockTimeoutMilliseconds() { return lockTimeout; }

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection() { close(); }

void Connection::open(const QString& connectionString, int connectSeconds, const QString& password) {
  close();
  const QByteArray timeout = QByteArray::number(connectSeconds > 0 ? connectSeconds : ConnectTimeoutSeconds);
  const QByteArray text = connectionString.toUtf8();
  const QByteArray secret = password.toUtf8();  // empty: libpq takes none from here
  // The caller's string comes last so that its own settings win over these defaults.
  const char* keywords[] = {"connect_timeout", "client_encoding", "options", "password", "dbname", nullptr};
  const QByteArray options = QByteArray(SessionOptions) + " -c lock_timeout=" + QByteArray::number(lockTimeout.load());
  const char* values[] = {timeout.constData(), "UTF8", options.constData(), secret.constData(), text.constData(), nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    const DbError error = connectionError(conn, true);
    PQfinish(conn);
    throw error;
  }
  PQsetNoticeReceiver(conn, &Impl::receiveNotice, d.get());
  d->conn = conn;
  d->connectionString = connectionString;
  d->databaseKey = ConnectionString::parse(connectionString).databaseKey();
}

void Connection::close() {
  if (d->conn) PQfinish(d->conn);
  d->conn = nullptr;
  d->serverIdentity.clear();
  d->resetOwed = d->sessionStateHeld = false;
  d->segmentsOwed = 0;
  d->endTransaction();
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

std::vector<FlightAnswer> Connection::executeFlight(const std::vector<FlightStatement>& statements) {
  if (statements.empty()) return {};
  return d->flight(statements);
}

std::vector<Recordset> Connection::executeAndCommit(const std::vector<FlightStatement>& statements) {
  std::vector<FlightStatement> sent = statements;
  sent.push_back({QStringLiteral("COMMIT"), {}});
  std::vector<FlightAnswer> answers = d->flight(sent, true);
  std::vector<Recordset> sets;
  for (size_t i = 0; i < statements.size(); ++i) {
    if (answers[i].error) throw *answers[i].error;
    sets.push_back(std::move(*answers[i].rows));
  }
  if (answers.back().error) throw *answers.back().error;
  return sets;
}

void Connection::commitWithoutWaiting(const QStringList& lastStatements) {
  PGconn* handle = d->live();
  if (d->beginOwed) {  // nothing was sent: nothing to end
    d->endTransaction();
    return;
  }
  std::vector<QByteArray> texts;
  for (const QString& statement : lastStatements) texts.push_back(statement.toUtf8());
  std::vector<PipelineStatement> sent;
  for (const QByteArray& text : texts) sent.push_back({text.constData()});
  sent.push_back({"COMMIT", 0, nullptr, nullptr, true});
  d->segmentsOwed = sendPipeline(handle, sent);
  d->endTransaction();
}

void Connection::executeScript(const QString& sql) {
  d->sessionStateHeld = true;
  d->command(sql.toUtf8().constData());
}

void Connection::begin() {
  d->live();
  d->endTransaction();
  d->beginOwed = true;
}

void Connection::resetBeforeNextUse() {
  if (d->sessionStateHeld) d->resetOwed = true;
}

// The transaction's id (none when it wrote nothing) and the server's identity, so that a
// COMMIT whose answer never comes can be looked up afterwards. Both are normally read already,
// in the transaction's own flights; after a script they are asked for here.
CommitMark Connection::markForCommit() {
  if (inFailedTransaction()) return {};  // it can only roll back
  if (!d->markCurrent) d->exchange({});
  if (d->transactionId.isEmpty()) return {};
  if (d->serverIdentity.isEmpty()) {
    Result identity(PQexec(d->live(), ServerIdentitySql));
    d->noteIdentity(identity.get());
  }
  return {d->transactionId, d->serverIdentity, backendPid()};
}

void Connection::commit() {
  noteCommitAnswerLost(false);
  PGconn* handle = d->live();
  if (d->beginOwed) {  // nothing was sent: nothing to commit
    d->endTransaction();
    return;
  }
  const CommitMark mark = markForCommit();
  // What the work reads once stored goes behind the COMMIT, each read on its own.
  const std::vector<FlightStatement> after = ReadsAhead::takeUnsent(d->databaseKey, {});
  const Bound bound(after);
  std::vector<PipelineStatement> sent{{"COMMIT", 0, nullptr, nullptr, true}};
  for (size_t i = 0; i < after.size(); ++i) {
    sent.push_back(bound[i]);
    sent.back().endsSegment = true;
  }
  const int segments = sendPipeline(handle, sent);
  if (segments > 0) runAfterCommitSent(*this);
  std::vector<Result> answers = readPipeline(handle, segments, sent.size());
  d->endTransaction();
  Result answer = std::move(answers.front());
  const bool committed = answer && PQresultStatus(answer.get()) == PGRES_COMMAND_OK &&
                         qstrcmp(PQcmdStatus(answer.get()), "COMMIT") == 0;
  if (committed && !after.empty()) {
    std::vector<FlightAnswer> kept;
    for (size_t i = 1; i < answers.size() && answers[i]; ++i) kept.push_back(d->answerOf(answers[i].get()));
    ReadsAhead::keepAnswers(d->databaseKey, after, kept);
  }
  if (!committed && PQstatus(handle) != CONNECTION_OK) {
    // The answer was lost with the connection: only the server knows what became of it.
    const DbError lost = connectionError(handle);
    if (mark.transactionId.isEmpty()) throw lost;
    std::vector<FlightAnswer> readAgain;
    switch (askCommitOutcome(d->connectionString, mark, after, &readAgain)) {
      case CommitOutcome::Committed:
        ReadsAhead::keepAnswers(d->databaseKey, after, readAgain);
        noteCommitAnswerLost(true);
        return;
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
  const bool sent = !d->beginOwed;
  d->endTransaction();
  if (!sent || !inTransaction()) return;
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
  d->sessionStateHeld = true;
  execute(QStringLiteral("SELECT set_config('statement_timeout', $1, false)"),
          {Value::text(QString::number(qMax(0, milliseconds)))});
}

int Connection::backendPid() const { return d->conn ? PQbackendPID(d->conn) : 0; }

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

#include "Connection.h"

#include <libpq-fe.h>
#include <poll.h>
#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <QByteArray>
#include "ConnectionString.h"
#include "commit_fault.h"
#include "commit_outcome.h"
#include "host_failover.h"
#include "pipeline.h"
#include "read_ahead.h"
#include "save_failure.h"
#include "save_token.h"
#include "save_wait.h"
#include "server_wait.h"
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
// A TCP link whose far end is gone is found within 15 s: probed after 5 s of quiet, every 2 s,
// given up after 3 probes unanswered; what is sent and not acknowledged for 15 s ends it too.
// Unix sockets take none of them.
constexpr const char* KeepalivesIdle = "5";
constexpr const char* KeepalivesInterval = "2";
constexpr const char* KeepalivesCount = "3";
constexpr const char* TcpUserTimeout = "15000";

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

// An answer the server gave (a failure with its SQLSTATE among them), not the client library's
// own word that the connection broke.
bool answeredByServer(const PGresult* result) {
  return result && (PQresultStatus(result) != PGRES_FATAL_ERROR || PQresultErrorField(result, PG_DIAG_SQLSTATE));
}

// The client library's text stays in the error's detail; the user reads the system's words.
DbError connectionError(PGconn* conn) {
  // A read its user stopped whose cancel went unanswered had its link dropped: it was stopped.
  if (stopAsked() && !stopDropsLink()) return stoppedError();
  QString message = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString();
  if (message.isEmpty()) message = QStringLiteral("connection to the database server failed");
  return connectionFailure(message, QStringLiteral("08006"), false);
}

// A server error as the user reads it: the end of the session or a lock held past the
// session's lock_timeout in the system's words, the server's own text kept as the detail.
DbError serverError(const PGresult* result, const QString& message) {
  const QString sqlState = field(result, PG_DIAG_SQLSTATE);
  if (isConnectionFailure(sqlState)) return connectionFailure(message, sqlState, false);
  if (sqlState == QLatin1String("55P03")) return DbError(anotherDeskSavingText(), sqlState, message);
  // The statement its user stopped, cancelled on the server.
  if (sqlState == QLatin1String("57014") && stopAsked()) return stoppedError();
  return DbError(message, sqlState, field(result, PG_DIAG_MESSAGE_DETAIL), field(result, PG_DIAG_CONSTRAINT_NAME));
}

// What a connection's first flight asks of its session (Impl::factsRead).
const QByteArray SessionFactsSql =
    QByteArray("SELECT (SELECT backend_start FROM pg_stat_get_activity(pg_backend_pid()))::text, ") + KeepsTokensSql;

// Whether each database keeps save tokens, as the last connection to it found: a save that is a
// connection's first flight knows before it is sent. A script may lay them: its database is
// asked again.
class TokenDatabases {
public:
  static std::optional<bool> known(const QString& databaseKey) {
    std::lock_guard lock(mutex());
    const auto found = keeps().find(databaseKey);
    return found == keeps().end() ? std::nullopt : std::optional<bool>(found->second);
  }
  static void note(const QString& databaseKey, bool keepsTokens) {
    std::lock_guard lock(mutex());
    keeps().insert_or_assign(databaseKey, keepsTokens);
  }
  static void forget(const QString& databaseKey) {
    std::lock_guard lock(mutex());
    keeps().erase(databaseKey);
  }

private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::map<QString, bool>& keeps() {
    static std::map<QString, bool> k;
    return k;
  }
};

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

std::vector<unsigned> columnTypesOf(const PGresult* result) {
  std::vector<unsigned> types;
  for (int c = 0; c < PQnfields(result); ++c) types.push_back(PQftype(result, c));
  return types;
}

// A result's rows as a recordset: on any thread, the result being the caller's alone.
Recordset recordsetOf(const PGresult* result, std::int64_t rowsAffected) {
  const int columns = PQnfields(result);
  std::vector<FieldInfo> fields;
  std::vector<Oid> oids;
  for (int c = 0; c < columns; ++c) {
    const Oid oid = PQftype(result, c);
    oids.push_back(oid);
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

}  // namespace

struct Connection::Impl {
  PGconn* conn = nullptr;
  QString connectionString;
  QString databaseKey;  // whose reads sent ahead this connection may answer from
  QStringList notices;
  std::int64_t rowsAffected = 0;
  std::vector<unsigned> columnTypes;
  // Read in the connection's first flight: when its session started (with its process, the
  // session's name on its server), and whether its database keeps save tokens.
  bool factsRead = false;
  QString backendStart;
  bool prefersStandby = false;  // its string's target_session_attrs
  // A borrower ran a script, which may have set anything for the session: the next borrower of
  // the pooled connection has it reset first.
  bool sessionStateHeld = false;
  // Work owed to the server, sent ahead of the next statement rather than on its own: the
  // session's reset when the connection went back to its pool, and a BEGIN.
  bool resetOwed = false;
  bool beginOwed = false;
  // Segments sent without waiting (a read's end, the ROLLBACK of a failed flight): their
  // answers are taken first thing.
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

  // Sends the statements without waiting for their answers, taken before the next statement.
  void sendWithoutWaiting(std::vector<PipelineStatement> statements) {
    statements.back().endsSegment = true;
    segmentsOwed += sendPipeline(live(), statements);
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
    columnTypes = columnTypesOf(result);
    return recordsetOf(result, rowsAffected);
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

  void noteFacts(const PGresult* answer) {
    factsRead = true;
    if (!answer || PQresultStatus(answer) != PGRES_TUPLES_OK || PQntuples(answer) != 1) return;
    backendStart = QString::fromLatin1(PQgetvalue(answer, 0, 0));
    TokenDatabases::note(databaseKey, qstrcmp(PQgetvalue(answer, 0, 1), "t") == 0);
  }

  void endTransaction() { beginOwed = false; }

  // What one exchange carries besides what is owed.
  struct Flight {
    std::vector<PipelineStatement> ahead;       // reads before any BEGIN, each on its own
    std::vector<PipelineStatement> statements;  // the work
    std::vector<PipelineStatement> after;       // reads behind the transaction's end, each on its own
    bool ending = false;                        // the statements end the transaction (COMMIT among them)
    std::function<void()> onSent;               // runs once the flight is sent, before its answers are read
  };
  struct Answers {
    std::vector<Result> ahead;
    std::vector<Result> statements;
    std::vector<Result> after;
    size_t statementsQueued = 0;  // of the statements, handed to the connection before it failed
  };

  // One exchange: what is owed (the reset in a segment of its own, so that a rollback cannot
  // undo it; the session's facts in the connection's first flight, on their own, so that their
  // failure can fail nothing; the BEGIN), the reads ahead, the statements and the reads after.
  // Inside a transaction the statements are one segment, so the server skips what follows a
  // failure; outside each is a segment of its own.
  Answers exchange(const Flight& flight) {
    PGconn* handle = live();
    const bool transaction = inOpenTransaction();
    std::vector<PipelineStatement> sent;
    const bool reset = resetOwed;
    if (reset) {
      sent.push_back({"RESET ALL"});
      sent.push_back({"DISCARD TEMP", 0, nullptr, nullptr, true});
    }
    const bool facts = !factsRead;
    if (facts) sent.push_back({SessionFactsSql.constData(), 0, nullptr, nullptr, true});
    const size_t firstAhead = sent.size();
    for (PipelineStatement read : flight.ahead) {
      read.endsSegment = true;
      sent.push_back(read);
    }
    const bool begin = beginOwed;
    if (begin) sent.push_back({"BEGIN"});
    const size_t first = sent.size();
    for (PipelineStatement statement : flight.statements) {
      statement.endsSegment = !transaction;
      sent.push_back(statement);
    }
    if (!sent.empty()) sent.back().endsSegment = true;
    const size_t firstAfter = sent.size();
    for (PipelineStatement read : flight.after) {
      read.endsSegment = true;
      sent.push_back(read);
    }
    Answers answers;
    if (sent.empty()) return answers;
    size_t queued = 0;
    const int segments = sendPipeline(handle, sent, &queued);
    answers.statementsQueued = std::min(queued > first ? queued - first : 0, flight.statements.size());
    if (segments > 0 && flight.onSent) flight.onSent();
    std::vector<Result> all = readPipeline(handle, segments, sent.size());
    // A reset whose answers were lost stays owed: the connection is broken anyway.
    if (reset && answeredByServer(all[1].get())) {
      check(all[0].release());
      check(all[1].release());
      resetOwed = false;
      sessionStateHeld = false;
    }
    const size_t at = reset ? 2 : 0;
    if (facts) noteFacts(all[at].get());
    for (size_t i = firstAhead; i < firstAhead + flight.ahead.size(); ++i) answers.ahead.push_back(std::move(all[i]));
    if (begin) {
      // A BEGIN the server refused fails the flight; one whose answer the broken connection
      // lost is the flight's failure, said by its statements.
      if (answeredByServer(all[first - 1].get())) check(all[first - 1].release());
      beginOwed = false;
    }
    if (flight.ending) endTransaction();
    for (size_t i = first; i < firstAfter; ++i) answers.statements.push_back(std::move(all[i]));
    for (size_t i = firstAfter; i < sent.size(); ++i) answers.after.push_back(std::move(all[i]));
    return answers;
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
      Flight sent;
      for (size_t i = 0; i < toSend.size(); ++i) sent.statements.push_back(bound[i]);
      for (size_t i = 0; i < ahead.size(); ++i) sent.ahead.push_back(boundAhead[i]);
      sent.ending = ending;
      Answers results = exchange(sent);
      if (!ahead.empty()) {
        std::vector<FlightAnswer> kept;
        for (size_t k = 0; k < results.ahead.size() && results.ahead[k]; ++k) kept.push_back(answerOf(results.ahead[k].get()));
        ReadsAhead::keepAnswers(databaseKey, ahead, kept);
      }
      for (size_t k = 0; k < asked.size(); ++k) answers[asked[k]] = answerOf(results.statements[k].get());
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

  Result runForResult(const QString& sql) {
    const Bound bound(std::vector<FlightStatement>{{sql, {}}});
    Flight sent;
    sent.statements.push_back(bound[0]);
    Answers results = exchange(sent);
    Result result = results.statements.empty() ? Result() : std::move(results.statements.front());
    if (const std::optional<DbError> failure = failureOf(result.get())) throw *failure;
    rowsAffected = QByteArray(PQcmdTuples(result.get())).toLongLong();
    columnTypes = columnTypesOf(result.get());
    return result;
  }

  Recordset run(const QString& sql, const Params& params, bool typed) {
    FlightAnswer answer = std::move(flight({{sql, params, typed}}).front());
    if (answer.error) throw *answer.error;
    return std::move(*answer.rows);
  }

  // What is owed, sent on its own: before a script, which runs as the simple protocol.
  void payOwed() {
    if (resetOwed) {
      check(execAwaiting(live(), "RESET ALL; DISCARD TEMP").release());
      resetOwed = false;
      sessionStateHeld = false;
    }
    if (!factsRead) {
      Result facts = execAwaiting(live(), SessionFactsSql.constData());
      noteFacts(facts.get());
    }
    if (beginOwed) {
      check(execAwaiting(live(), "BEGIN").release());
      beginOwed = false;
    }
  }

  // A statement of our own, no parameters, no rows wanted.
  void command(const char* sql) {
    payOwed();
    check(execAwaiting(live(), sql).release());
  }
};

void setLockTimeoutMilliseconds(int milliseconds) { lockTimeout = std::max(milliseconds, 0); }

int lockTimeoutMilliseconds() { return lockTimeout; }

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection() { close(); }

void Connection::open(const QString& connectionString, int connectSeconds, const QString& password) {
  close();
  const int seconds = connectSeconds > 0 ? connectSeconds : ConnectTimeoutSeconds;
  const QByteArray timeout = QByteArray::number(seconds);
  const QByteArray secret = password.toUtf8();  // empty: libpq takes none from here
  const QByteArray options = QByteArray(SessionOptions) + " -c lock_timeout=" + QByteArray::number(lockTimeout.load());
  QStringList failures;  // each failed attempt's own words, for the error's detail
  // Set up aside, the window served meanwhile; the set-up may outlive this call when the wait
  // is stopped, so it holds its own copies.
  PGconn* conn = connectAside(serverNameOf(connectionString), [=](QStringList& met) {
    return connectFirstAcceptable(connectionString, seconds, [&](const QString& attempt) {
      const QByteArray text = attempt.toUtf8();
      // The caller's string comes last so that its own settings win over these defaults: a
      // dead link is found by the keepalives, data unacknowledged by the user timeout.
      const char* keywords[] = {"connect_timeout", "client_encoding", "options", "password",
                                "keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count",
                                "tcp_user_timeout", "dbname", nullptr};
      const char* values[] = {timeout.constData(), "UTF8", options.constData(), secret.constData(),
                              "1", KeepalivesIdle, KeepalivesInterval, KeepalivesCount,
                              TcpUserTimeout, text.constData(), nullptr};
      return PQconnectdbParams(keywords, values, 1);
    }, met);
  }, failures);
  if (!conn) throw connectionFailure(failures.join(u'\n'), QStringLiteral("08001"), true);
  PQsetNoticeReceiver(conn, &Impl::receiveNotice, d.get());
  d->conn = conn;
  d->connectionString = connectionString;
  const ConnectionString parsed = ConnectionString::parse(connectionString);
  d->databaseKey = parsed.databaseKey();
  d->prefersStandby = parsed.value(QStringLiteral("target_session_attrs")) == QLatin1String("prefer-standby");
}

void Connection::close() {
  if (d->conn) PQfinish(d->conn);
  d->conn = nullptr;
  d->factsRead = false;
  d->backendStart.clear();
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

struct ServerRows::Held {
  Result result;
};

ServerRows::ServerRows(std::unique_ptr<Held> held) : held_(std::move(held)) {}
ServerRows::ServerRows(ServerRows&&) noexcept = default;
ServerRows& ServerRows::operator=(ServerRows&&) noexcept = default;
ServerRows::~ServerRows() = default;

int ServerRows::count() const { return PQntuples(held_->result.get()); }

Recordset ServerRows::rows() const {
  PGresult* result = held_->result.get();
  return recordsetOf(result, QByteArray(PQcmdTuples(result)).toLongLong());
}

ServerRows Connection::executeForServerRows(const QString& sql) {
  return ServerRows(std::make_unique<ServerRows::Held>(ServerRows::Held{d->runForResult(sql)}));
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
  d->live();
  if (d->beginOwed) {  // nothing was sent: nothing to end
    d->endTransaction();
    return;
  }
  std::vector<QByteArray> texts;
  for (const QString& statement : lastStatements) texts.push_back(statement.toUtf8());
  std::vector<PipelineStatement> sent;
  for (const QByteArray& text : texts) sent.push_back({text.constData()});
  sent.push_back({"COMMIT"});
  d->sendWithoutWaiting(sent);
  d->endTransaction();
}

void Connection::executeScript(const QString& sql) {
  d->sessionStateHeld = true;
  d->command(sql.toUtf8().constData());
  // A script may lay the save tokens of its database: the next connection asks again.
  TokenDatabases::forget(d->databaseKey);
}

void Connection::begin() {
  d->live();
  d->endTransaction();
  d->beginOwed = true;
}

void Connection::resetBeforeNextUse() {
  if (d->sessionStateHeld) d->resetOwed = true;
}

bool Connection::keepsSaveTokens() {
  if (const std::optional<bool> known = TokenDatabases::known(d->databaseKey)) return *known;
  // Not asked yet, or a script may have laid them since: the facts are read (again).
  d->factsRead = false;
  d->exchange({});
  return TokenDatabases::known(d->databaseKey).value_or(false);
}

void Connection::commit() {
  if (d->beginOwed) {  // nothing was sent: nothing to commit
    noteCommitAnswerLost(false);
    d->endTransaction();
    return;
  }
  commitWith({});
}

// The statements, a token of the save when the database keeps them, the COMMIT, and what the
// work reads once stored behind it, each read on its own: one flight. Reads that name the key
// the save stores under take it from the token's row.
Connection::Committed Connection::commitWith(const std::vector<FlightStatement>& last) {
  noteCommitAnswerLost(false);
  PGconn* handle = d->live();
  SaveMark mark;
  if (keepsSaveTokens()) mark = {newSaveToken(), backendPid(), d->backendStart};
  std::vector<FlightStatement> statements = last;
  if (!mark.token.isEmpty()) statements.push_back(storeTokenStatement(mark.token));
  const size_t commitAt = statements.size();
  statements.push_back({QStringLiteral("COMMIT"), {}});
  std::vector<FlightStatement> after = ReadsAhead::takeUnsent(d->databaseKey, {}, true);
  // A read naming the key the save stores under takes it from the token's row, and the key itself
  // is read with them; without a token such reads are not sent.
  if (mark.token.isEmpty()) std::erase_if(after, namesStoredKey);
  std::vector<FlightStatement> sentAfter;
  if (std::any_of(after.begin(), after.end(), namesStoredKey)) sentAfter.push_back(storedKeyStatement(mark.token));
  const size_t firstRead = sentAfter.size();
  for (const FlightStatement& read : after) sentAfter.push_back(readOfStoredKey(read, mark.token));

  const Bound bound(statements);
  const Bound boundAfter(sentAfter);
  Impl::Flight flight;
  for (size_t i = 0; i < statements.size(); ++i) flight.statements.push_back(bound[i]);
  for (size_t i = 0; i < sentAfter.size(); ++i) flight.after.push_back(boundAfter[i]);
  flight.ending = true;
  flight.onSent = [this] { runAfterCommitSent(*this); };
  Impl::Answers answers = d->exchange(flight);
  // A save that is its connection's first flight learns its session's start in that flight.
  if (!mark.token.isEmpty()) mark.backendStart = d->backendStart;

  Committed committed;
  for (size_t i = 0; i < last.size(); ++i) committed.answers.push_back(d->answerOf(answers.statements[i].get()));
  const FlightAnswer commitAnswer = d->answerOf(answers.statements[commitAt].get());
  const bool broken = PQstatus(handle) != CONNECTION_OK;
  // The first failure the server answered is the outcome: what followed it, COMMIT among them,
  // was skipped, and the transaction is left to roll back.
  for (size_t i = 0; i < answers.statements.size(); ++i) {
    if (!answeredByServer(answers.statements[i].get())) continue;
    const std::optional<DbError> failure = d->failureOf(answers.statements[i].get());
    if (!failure) continue;
    if (!broken && PQtransactionStatus(handle) == PQTRANS_INERROR) d->sendWithoutWaiting({{"ROLLBACK"}});
    throw *failure;
  }
  const auto keepReads = [&](std::vector<FlightAnswer>& read) {
    // The key the save stored under, when a read named it: the reads are kept as they will be made.
    std::optional<std::int32_t> key;
    if (firstRead > 0 && !read.empty() && read.front().rows && read.front().rows->rowCountUnfiltered() == 1 &&
        !read.front().rows->cell(0, 0).isNull())
      key = read.front().rows->cell(0, 0).toInt();
    if (key) ReadsAhead::noteStoredKey(d->databaseKey, *key);
    std::vector<FlightStatement> kept;
    std::vector<FlightAnswer> keptAnswers;
    for (size_t i = 0; i < after.size() && firstRead + i < read.size(); ++i) {
      if (namesStoredKey(after[i]) && !key) continue;
      kept.push_back(key ? withStoredKey(after[i], *key) : after[i]);
      keptAnswers.push_back(std::move(read[firstRead + i]));
    }
    ReadsAhead::keepAnswers(d->databaseKey, kept, keptAnswers);
  };
  if (!broken || commitAnswer.rows) {
    if (commitAnswer.error) throw *commitAnswer.error;
    // COMMIT of a transaction that had failed succeeds as a statement but answers ROLLBACK.
    if (qstrcmp(PQcmdStatus(answers.statements[commitAt].get()), "ROLLBACK") == 0)
      throw DbError(QStringLiteral("the transaction was rolled back"), QStringLiteral("40000"));
    std::vector<FlightAnswer> read;
    for (size_t i = 0; i < answers.after.size() && answers.after[i]; ++i) read.push_back(d->answerOf(answers.after[i].get()));
    keepReads(read);
    return committed;
  }
  // The answer was lost with the connection: a COMMIT that never left cannot have been run, and
  // one that did is looked up by the save's token on the server that takes saves now.
  // Dropped by its user's stop, the link was not lost: the save was stopped.
  const DbError lost = stopAsked() ? stoppedSaveError(QString::fromUtf8(PQerrorMessage(handle)).trimmed())
                                   : connectionError(handle);
  if (answers.statementsQueued <= commitAt) throw lost;
  std::vector<FlightAnswer> readAgain;
  const UnstoppedTurn settling;  // asked however the wait ended
  SettledSave settled = settleSave(d->connectionString, mark, sentAfter, &readAgain);
  switch (settled.outcome) {
    case CommitOutcome::Committed:
      keepReads(readAgain);
      noteCommitAnswerLost(true);
      committed.answers.clear();
      committed.answersLost = true;
      committed.kept = std::move(settled.answer);
      return committed;
    case CommitOutcome::Aborted: throw lost;
    case CommitOutcome::NotKnown: break;
  }
  throw commitNotKnownError(lost);
}

void Connection::rollback() {
  const bool sent = !d->beginOwed;
  d->endTransaction();
  if (!sent || !inTransaction()) return;
  try {
    d->check(execAwaiting(d->live(), "ROLLBACK").release());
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

bool Connection::settledForPrimary() const {
  // The server reports whether it is in hot standby with the session's parameters, and again
  // when that changes (a promotion).
  return d->conn && d->prefersStandby && qstrcmp(PQparameterStatus(d->conn, "in_hot_standby"), "on") != 0;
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

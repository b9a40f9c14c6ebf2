#pragma once
// One libpq connection. Every statement that carries a value binds it as a parameter.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <QString>
#include <QStringList>
#include "DbError.h"
#include "DbValue.h"
#include "Recordset.h"

struct pg_conn;

namespace db {

// The settings every session of the program starts with (libpq's "options"; kept through RESET
// ALL, being the session's own start). JIT off: the report statements price high enough for the
// server to compile them, which costs far more than they run (seconds on a year's book). 64 MB
// for each sort and hash: at the server's default of 4 MB the large book's per-loan and
// per-ledger sums and sorts spill to disk, and a report over ten times the loans took 14 to 17
// times as long (the pending dues' query 2.4 s against 1.7 s). Parallel workers priced at five
// times the server's default to start: a host can take 15 to 35 ms to start them, and at the
// default price the planner gave statements of a few milliseconds two workers (a bank ledger's
// uncleared lines on a large book 30 ms, 5 ms in one process); the reports' passes over every
// line still run in parallel. A connection string with options of its own keeps the server's
// settings.
inline constexpr const char* SessionOptions = "-c jit=off -c work_mem=64MB -c parallel_setup_cost=5000";

// How long a statement waits for a lock another desk holds (a row being saved there) before it
// ends with "Another Desk is saving the same Record.. try again..": a save never waits for ever.
// Sent with the session options of every connection opened after it is set; 10 s by default.
void setLockTimeoutMilliseconds(int milliseconds);
int lockTimeoutMilliseconds();

// One statement of a flight: its text and parameters, bound by their kinds (`typed`) or left for
// the server to infer from context (a procedure's call then resolves by its own signature).
struct FlightStatement {
  QString sql;
  Params params;
  bool typed = true;
};

// The server's answer to one statement of a flight: its rows, its failure, or neither when the
// server skipped it after an earlier failure of its transaction.
struct FlightAnswer {
  std::optional<Recordset> rows;
  std::optional<DbError> error;
  std::int64_t rowsAffected = 0;
  std::vector<unsigned> columnTypes;
};

// A statement's rows as the server sent them, made a Recordset later (rows()): on any thread,
// while the connection goes on to its next statement. A large read's rows are made so beside
// the server's work on its next piece.
class ServerRows {
public:
  ServerRows(ServerRows&&) noexcept;
  ServerRows& operator=(ServerRows&&) noexcept;
  ~ServerRows();
  int count() const;
  Recordset rows() const;

private:
  friend class Connection;
  struct Held;
  explicit ServerRows(std::unique_ptr<Held> held);
  std::unique_ptr<Held> held_;
};

class Connection {
public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Waits `connectSeconds` at most (0: 15 s) for a server that does not answer, unless the
  // string has a connect_timeout of its own. A password given is used for this connection only
  // (the string, which names it in its pool, holds none). Throws DbError.
  void open(const QString& connectionString, int connectSeconds = 0, const QString& password = {});
  void close();
  bool isOpen() const;
  bool isBroken() const;  // the server went away
  const QString& connectionString() const;

  // One statement, parameters bound by position ($1, $2 ...), typed by their kinds.
  // Returns every row; throws DbError.
  Recordset execute(const QString& sql, const Params& params = {});
  // Same, with the parameter types left for the server to infer from context
  // (a function call then resolves by the function's own signature).
  Recordset executeUntyped(const QString& sql, const Params& params);
  // One statement without parameters, its rows left as the server sent them. Throws DbError.
  ServerRows executeForServerRows(const QString& sql);
  // Statements sent to the server together and answered together: one round trip, with what the
  // connection owes ahead of them. Inside a transaction they run in it, a failure skipping what
  // follows; outside one each runs on its own. Each statement's answer; throws DbError only when
  // the connection failed before the answers came.
  std::vector<FlightAnswer> executeFlight(const std::vector<FlightStatement>& statements);
  // Statements of a transaction that only reads, sent with its COMMIT in one flight (a
  // procedure's cursors fetched and closed). Throws the first failure.
  std::vector<Recordset> executeAndCommit(const std::vector<FlightStatement>& statements);
  // Ends a transaction that only read without waiting: its last statements and COMMIT go now and
  // their answers are taken before the connection's next statement.
  void commitWithoutWaiting(const QStringList& lastStatements);
  // Several statements, no parameters: the program's own SQL texts and typed-in SQL. What they
  // set for the session is reset before a pooled connection's next borrower.
  void executeScript(const QString& sql);

  // Sent with the next statement, not on its own.
  void begin();
  // Throws DbError when the server answered ROLLBACK. When the connection breaks before the
  // answer, the server is asked on a fresh connection (commit_outcome.h): a commit it holds
  // returns normally, one it does not throws the connection's error, and with no answer the
  // error has SQLSTATE 08007 and a text telling the user to look the record up before entering
  // it again.
  void commit();
  // The transaction's last statements sent with its COMMIT: one flight for the whole of a save
  // begun with begin(). The first failure among them is thrown (the transaction rolled back, the
  // server having skipped the COMMIT), as is a lost COMMIT that commit() finds not stored.
  struct Committed {
    std::vector<FlightAnswer> answers;  // of the statements, in order
    // The connection broke before the answers came and the save was found stored: `answers` are
    // empty and `kept` holds the save's call answer as its token kept it, when it was noted.
    bool answersLost = false;
    std::optional<Recordset> kept;
  };
  Committed commitWith(const std::vector<FlightStatement>& last);
  // Whether the database keeps save tokens (save_token.h), known from a connection's first
  // flight; asked with a flight of its own when nothing was sent yet.
  bool keepsSaveTokens();
  void rollback();  // never throws: when it fails the connection is dropped as broken
  bool inTransaction() const;
  bool inFailedTransaction() const;

  // RESET ALL and DISCARD TEMP, sent ahead of the next statement when a borrower of a pooled
  // connection set something for its session (a script): nothing of it reaches the next.
  void resetBeforeNextUse();

  // Applies to the statements that follow, for the session; 0 means none.
  void setStatementTimeout(int milliseconds);

  // The server's process serving this connection.
  int backendPid() const;
  // Opened with a string that prefers a standby (target_session_attrs=prefer-standby) and
  // serving from a primary: no standby answered then.
  bool settledForPrimary() const;

  std::int64_t rowsAffected() const;  // of the last statement
  // Server type OIDs of the last statement's columns (the result keeps only their kinds).
  const std::vector<unsigned>& lastColumnTypes() const;
  QStringList takeNotices();           // server notices since the last take

  pg_conn* handle() const;

private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Begins a transaction unless one is open; rolls it back on destruction unless commit() was called.
class TransactionGuard {
public:
  explicit TransactionGuard(Connection& connection);
  ~TransactionGuard();
  TransactionGuard(const TransactionGuard&) = delete;
  TransactionGuard& operator=(const TransactionGuard&) = delete;
  void commit();

private:
  Connection& connection_;
  bool done_ = false;
};

}  // namespace db

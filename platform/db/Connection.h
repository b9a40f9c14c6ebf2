#pragma once
// One libpq connection. Every statement that carries a value binds it as a parameter.
#include <cstdint>
#include <memory>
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

struct CommitMark;

class Connection {
public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void open(const QString& connectionString);  // throws DbError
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
  // Statements without parameters, each with its own answer: inside a transaction all go to the
  // server in one exchange (a procedure's cursors fetched and closed). Throws the first failure;
  // what follows it is not run.
  std::vector<Recordset> executeEach(const QStringList& statements);
  // Several statements, no parameters: the program's own SQL texts and typed-in SQL.
  void executeScript(const QString& sql);

  // Sent with the next statement, not on its own.
  void begin();
  // Throws DbError when the server answered ROLLBACK. When the connection breaks before the
  // answer, the server is asked on a fresh connection: a commit it holds returns normally, one
  // it dropped throws the connection's error, and with no answer the error has SQLSTATE 08007
  // and a text telling the user to look the record up before entering it again.
  void commit();
  void rollback();  // never throws: when it fails the connection is dropped as broken
  bool inTransaction() const;
  bool inFailedTransaction() const;

  // RESET ALL and DISCARD TEMP, sent ahead of the next statement: nothing one borrower of a
  // pooled connection set for its session reaches the next.
  void resetBeforeNextUse();

  // Applies to the statements that follow; 0 means none.
  void setStatementTimeout(int milliseconds);

  std::int64_t rowsAffected() const;  // of the last statement
  // Server type OIDs of the last statement's columns (the result keeps only their kinds).
  const std::vector<unsigned>& lastColumnTypes() const;
  QStringList takeNotices();           // server notices since the last take

  pg_conn* handle() const;

private:
  CommitMark markForCommit();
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

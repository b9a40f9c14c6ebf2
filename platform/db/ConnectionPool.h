#pragma once
// Connections reused by connection string. The objects of every layer open "their own"
// connection per call; the pool makes that cheap. A connection returns only when no
// transaction is open on it, and a broken one is dropped, so no call sees another's state.
// While a TransactionScope is open for a database, every lease for that database is the
// scope's connection. A string that prefers a standby and settled for the primary (no standby
// answered) asks again, on a thread of its own, once a while has passed: a standby that answers
// again takes the reads from then on.
#include <chrono>
#include <memory>
#include <QString>
#include "Connection.h"

namespace db {

class ConnectionPool;

// A borrowed connection; goes back to the pool (or stays with its scope) on destruction.
class Lease {
public:
  Lease(Lease&&) noexcept;
  Lease& operator=(Lease&&) noexcept;
  ~Lease();
  Connection& operator*() const { return *connection_; }
  Connection* operator->() const { return connection_; }
  // True when the lease is a scope's connection (the caller must not begin or commit).
  bool inScope() const { return scope_ != nullptr; }
  class TransactionScope* scope() const { return scope_; }

private:
  friend class ConnectionPool;
  Lease(Connection* connection, std::unique_ptr<Connection> owned, class TransactionScope* scope,
        QString restoreSearchPath);
  Connection* connection_ = nullptr;
  std::unique_ptr<Connection> owned_;
  class TransactionScope* scope_ = nullptr;
  QString restoreSearchPath_;
};

class ConnectionPool {
public:
  static ConnectionPool& instance();

  // Throws DbError when it cannot connect; a new connection waits `connectSeconds` at most (0:
  // Connection::open's default). With a password given (one typed to test settings not stored
  // yet) a new connection logs in with it and is kept under the string, which holds none.
  Lease acquire(const QString& connectionString, int connectSeconds = 0, const QString& password = {});
  // Closes every idle connection to the named database (before a drop or rename).
  void closeIdle(const QString& databaseName);
  void clear();
  // How long a string that prefers a standby keeps to the primary before asking again (30 s).
  void setStandbyAskAgainAfter(std::chrono::milliseconds wait);

private:
  friend class Lease;
  void giveBack(std::unique_ptr<Connection> connection);
  struct Impl;
  std::unique_ptr<Impl> d;
  ConnectionPool();
  ~ConnectionPool();
};

}  // namespace db

#pragma once
// The ambient transaction: while a scope is open for a database (window thread), every call
// made with a connection string of that database joins its one connection and transaction,
// so work that spans several objects commits or rolls back as one. The outermost scope borrows
// its connection from the pool, so a save runs on a session whose plans are already made.
#include <memory>
#include <optional>
#include <QString>
#include "ConnectionPool.h"
#include "DbError.h"

namespace db {

class TransactionScope {
public:
  // A scope opened while another is open for the same database nests in it.
  explicit TransactionScope(const QString& connectionString);  // throws DbError
  ~TransactionScope();  // rolls back unless committed
  TransactionScope(const TransactionScope&) = delete;
  TransactionScope& operator=(const TransactionScope&) = delete;

  // Commits; false (and rolled back) when the scope failed or the server refused.
  bool commit();
  void rollback();

  bool failed() const { return failed_; }
  const DbError* firstError() const { return firstError_.get(); }
  // Called by the layer when a call inside the scope fails.
  void markFailed(const DbError& error);

  Connection& connection();
  // The open scope for the database of this string, or null.
  static TransactionScope* find(const QString& connectionString);

private:
  QString databaseKey_;
  std::optional<Lease> lease_;  // the outermost scope's connection
  std::unique_ptr<DbError> firstError_;
  bool failed_ = false;
  bool done_ = false;
  bool committed_ = false;
  TransactionScope* outer_ = nullptr;  // the open scope of the same database this one nests in
  QString savepoint_;                  // a nested scope is a savepoint in the outer transaction
};

}  // namespace db

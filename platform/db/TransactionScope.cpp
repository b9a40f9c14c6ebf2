#include "TransactionScope.h"

#include <algorithm>
#include <vector>
#include "Connection.h"
#include "ConnectionString.h"
#include "save_failure.h"
#include "save_wait.h"

namespace db {

namespace {

// The open scopes of the window thread, innermost last.
std::vector<TransactionScope*>& openScopes() {
  static std::vector<TransactionScope*> scopes;
  return scopes;
}

int savepointCount = 0;

}  // namespace

TransactionScope::TransactionScope(const QString& connectionString)
    : databaseKey_(ConnectionString::parse(connectionString).databaseKey()) {
  // Opened by something served in a wait, it would nest in the waiting save's transaction.
  throwIfInsideTurn();
  outer_ = find(connectionString);
  if (outer_) {
    // Two connections to one database in one piece of work could wait on each other's locks
    // for ever; a nested scope shares the outer one's transaction instead.
    if (outer_->failed()) throw *outer_->firstError();
    savepoint_ = QStringLiteral("nested_scope_%1").arg(++savepointCount);
    outer_->connection().execute(QStringLiteral("SAVEPOINT ") + savepoint_);
  } else {
    try {
      lease_.emplace(ConnectionPool::instance().acquire(connectionString));
    } catch (const DbError& error) {
      // A scope is a save's transaction: nothing of it was stored.
      logConnectionFailure(error);
      throw saveFailure(error);
    }
    (*lease_)->begin();
  }
  openScopes().push_back(this);
}

TransactionScope::~TransactionScope() { rollback(); }

bool TransactionScope::commit() {
  if (done_) return committed_;
  if (!failed_ && connection().inFailedTransaction()) {
    markFailed(DbError(QStringLiteral("the transaction has failed"), QStringLiteral("25P02")));
  }
  if (failed_) {
    rollback();
    return false;
  }
  try {
    if (outer_) {
      connection().execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    } else {
      SaveWait wait((*lease_)->connectionString());
      (*lease_)->commit();
    }
  } catch (const DbError& error) {
    logConnectionFailure(error);
    markFailed(error);
    rollback();
    return false;
  }
  committed_ = true;
  done_ = true;
  std::erase(openScopes(), this);
  return true;
}

void TransactionScope::rollback() {
  if (done_) return;
  done_ = true;
  std::erase(openScopes(), this);
  if (!outer_) {
    (*lease_)->rollback();
    return;
  }
  try {
    connection().execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
    connection().execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
  } catch (const DbError& error) {
    outer_->markFailed(error);
  }
}

// A scope is a save: a lost connection's text says that nothing was stored.
void TransactionScope::markFailed(const DbError& error) {
  if (failed_) return;
  failed_ = true;
  firstError_ = std::make_unique<DbError>(saveFailure(error));
}

Connection& TransactionScope::connection() {
  return outer_ ? outer_->connection() : **lease_;
}

TransactionScope* TransactionScope::find(const QString& connectionString) {
  QString key;
  try {
    key = ConnectionString::parse(connectionString).databaseKey();
  } catch (const DbError&) {
    return nullptr;
  }
  const auto& scopes = openScopes();
  const auto it = std::find_if(scopes.rbegin(), scopes.rend(),
                               [&](const TransactionScope* s) { return s->databaseKey_ == key; });
  return it == scopes.rend() ? nullptr : *it;
}

}  // namespace db

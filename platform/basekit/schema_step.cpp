/*
 * Runs schema work so that it is applied as a whole or not at all, and turns a DbError into a
 * false result with its message in errorText. Both runners first look for an open scope on the
 * connection string: inside one, a failure in the work marks the scope and shows no box, leaving
 * the report to its owner. Other exceptions pass through.
 */
#include "schema_step.h"

#include <QFile>
#include "ConnectionPool.h"
#include "DbError.h"
#include "TransactionScope.h"
#include "app_name.h"
#include "match_key.h"
#include "message_service.h"
#include "unique_keys.h"

namespace basekit {

namespace {

// A builder's failure, shown once in a plain box with the application's title.
void showFailure(const QString& text) {
  BoxRequest box;
  box.text = text;
  box.title = appName();
  box.buttons = Buttons::Ok;
  box.icon = BoxIcon::Critical;
  PromptService::current().box(box);
}

}  // namespace

QString schemaText(const QString& resourceFolder, const QString& path) {
  QFile file(resourceFolder + path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw db::DbError(QStringLiteral("Missing schema text ") + path);
  }
  return expandSchemaText(QString::fromUtf8(file.readAll()));
}

bool runSchemaStep(const QString& connectionString, QString& errorText,
                   const std::function<void(db::Connection&)>& work) {
  errorText.clear();
  bool inScope = false;
  try {
    db::TransactionScope* scope = db::TransactionScope::find(connectionString);
    // After an earlier failure in the scope the work is skipped and the first error is reported
    // again.
    if (scope && scope->failed()) throw *scope->firstError();
    db::Lease lease = db::ConnectionPool::instance().acquire(connectionString);
    inScope = lease.inScope();
    if (inScope) {
      try {
        work(*lease);
      } catch (const db::DbError& error) {
        // Marked before the rethrow, so the scope's later steps stop at the check above.
        lease.scope()->markFailed(error);
        throw;
      }
    } else {
      db::TransactionGuard transaction(*lease);
      work(*lease);
      transaction.commit();
    }
    // "does not exist, skipping" from the drops is not worth anyone's attention.
    lease->takeNotices();
    return true;
  } catch (const db::DbError& error) {
    errorText = error.message();
    // inScope is still false when the failed-scope check or acquire throws, so the scope is looked
    // up again before a box is shown.
    if (!inScope && !db::TransactionScope::find(connectionString)) {
      showFailure(errorText);
    }
    return false;
  }
}

bool runObjectStep(const QString& connectionString, QString& errorText,
                   const std::function<void()>& work) {
  errorText.clear();
  // Looked up before a scope is opened below, so the catch block can tell whether someone else
  // owns the transaction.
  db::TransactionScope* outer = db::TransactionScope::find(connectionString);
  try {
    if (outer) {
      if (outer->failed()) throw *outer->firstError();
      try {
        work();
      } catch (const db::DbError& error) {
        outer->markFailed(error);
        throw;
      }
      return true;
    }
    db::TransactionScope scope(connectionString);
    work();
    // A false commit is turned into an exception, so it reaches the same reporting as a failure in
    // work.
    if (!scope.commit()) {
      throw scope.firstError() ? *scope.firstError()
                               : db::DbError(QStringLiteral("The changes were not committed.."));
    }
    return true;
  } catch (const db::DbError& error) {
    errorText = error.message();
    if (!outer) showFailure(errorText);
    return false;
  }
}

bool layKeyRule(const QString& connectionString, QString& errorText) {
  return runSchemaStep(connectionString, errorText, [](db::Connection& connection) { db::layKeyRule(connection); });
}

}  // namespace basekit

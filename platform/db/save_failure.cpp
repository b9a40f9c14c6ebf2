/*
 * Words connection failures for the user and hands their raw text to a log. connectionFailure and
 * stoppedSaveError build the errors, saveFailure adds that the record was not stored, and
 * saysServerOutOfReach recognises the lost and unreached ones from the finished text.
 */
#include "save_failure.h"

#include <mutex>
#include "DbError.h"
#include "commit_outcome.h"

namespace db {

namespace {

std::mutex logMutex;
std::function<void(const QString&)>& failureLog() {
  static std::function<void(const QString&)> log;
  return log;
}

const QString NotStored = QStringLiteral(" the Record was not stored..");
const QString Unreached = QStringLiteral("The Server cannot be reached..");
const QString Lost = QStringLiteral("The connection to the Server was lost..");

}  // namespace

bool isConnectionFailure(const QString& sqlState) {
  // Class 08 (connection exception), and the server's own ends of a session: administrator
  // shutdown or termination, crash shutdown, cannot connect now.
  return sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01") ||
         sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03");
}

DbError connectionFailure(const QString& rawText, const QString& sqlState, bool opening) {
  const QString text = opening ? Unreached : Lost;
  return DbError(text, sqlState, rawText);
}

// State 08006 makes isConnectionFailure true, so saveFailure adds its ending to this text as well.
DbError stoppedSaveError(const QString& rawText) {
  return DbError(QStringLiteral("Waiting for the Server was stopped.."), QStringLiteral("08006"), rawText);
}

void logConnectionFailure(const DbError& error) {
  if (!isConnectionFailure(error.sqlState()) || error.detail().isEmpty()) return;
  // The log runs with the mutex held, so it must not call setFailureLog or log another connection
  // failure itself: the mutex cannot be locked twice by one thread.
  std::lock_guard lock(logMutex);
  if (failureLog()) failureLog()(error.detail());
}

// A text already ending in NotStored is returned unchanged, so passing an error through twice adds
// the words once. An error in CommitNotKnownState does not get them.
DbError saveFailure(const DbError& error) {
  if (!isConnectionFailure(error.sqlState()) || error.sqlState() == QLatin1String(CommitNotKnownState) ||
      error.message().endsWith(NotStored))
    return error;
  return DbError(error.message() + NotStored, error.sqlState(), error.detail());
}

// Beginnings are compared because saveFailure may have added its ending.
bool saysServerOutOfReach(const QString& failureText) {
  return failureText.startsWith(Unreached) || failureText.startsWith(Lost) || failureText == commitNotKnownText();
}

QString anotherDeskSavingText() { return QStringLiteral("Another Desk is saving the same Record.. try again.."); }

void setFailureLog(std::function<void(const QString& text)> log) {
  std::lock_guard lock(logMutex);
  failureLog() = std::move(log);
}

}  // namespace db

#pragma once
// What a user reads when the server cannot be reached, the connection broke or a record is held
// by another desk: plain words of the system, never the client library's own text. That text
// goes to the failure log the program installs (the error log), and stays in DbError::detail().
#include <functional>
#include <QString>

namespace db {

class DbError;

// Server errors that mean the session is gone: the connection failed, the server ended it
// (shut down, restarted, the administrator's command) or refused it while starting.
bool isConnectionFailure(const QString& sqlState);

// The error of a connection that could not be made (`opening`) or that broke in use, with the
// client library's or server's own text kept as its detail.
DbError connectionFailure(const QString& rawText, const QString& sqlState, bool opening);

// The error of a save whose wait its user stopped (its link dropped, the save not found stored):
// a connection failure, so that it says the record was not stored, with the raw text as detail.
DbError stoppedSaveError(const QString& rawText);

// Writes the detail of a connection failure to the failure log; other errors write nothing.
// Called once where a failure ends a call.
void logConnectionFailure(const DbError& error);

// A save's failure: a connection failure (other than a commit whose outcome is not known) says
// that the record was not stored; any other error is returned as it is.
DbError saveFailure(const DbError& error);

// Whether a failure's text is the layer's own for a server that could not be reached or whose
// connection was lost (a save's included): reading again would meet the same.
bool saysServerOutOfReach(const QString& failureText);

// A lock another desk held longer than the session's lock_timeout (SQLSTATE 55P03).
QString anotherDeskSavingText();

// Where the raw texts of connection failures are written; empty writes nothing. The function
// may be called from any thread.
void setFailureLog(std::function<void(const QString& text)> log);

}  // namespace db

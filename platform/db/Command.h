#pragma once
// A stored-procedure call in the shape every object layer uses: call by name with positional
// parameters; get the RETURN value, the OUT values and the result sets. Never throws for a
// server or connection failure: the failure result comes back (0 or no result set) and
// SQLError/ErrorNumber/SqlState say why. A successful call clears them.
//
// Procedures are PL/pgSQL functions. RETURN value: a function returning integer, or the
// first column `rc` of one with OUT parameters (the others are its OUT values in order).
// Result sets: a function returning a table gives one set; one returning SETOF refcursor
// gives one set per cursor, in order, all fetched in the same transaction.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <QString>
#include <QStringList>
#include <QVariant>
#include "DbValue.h"
#include "Recordset.h"
#include "row_version.h"

namespace db {

class Connection;
struct FlightAnswer;
struct FlightStatement;

// The statement that calls a procedure with its parameters as $1, $2 ...
QString procedureCallText(const QString& procedure, size_t parameterCount);

class Command {
public:
  explicit Command(const QString& connectionString);

  // Seconds; 0 keeps the server's default.
  void setTimeoutSeconds(int seconds) { timeoutSeconds_ = seconds; }
  // Inside a transaction scope, run under a SAVEPOINT so a failure does not fail the scope.
  void setUseSavepoint(bool on) { useSavepoint_ = on; }
  // The call stores or deletes a record. While it waits on the server the installed hold shows
  // (save_wait.h); a lost connection's text says that the record was not stored; and each row
  // given is locked and compared with the version it was read at before the procedure runs
  // (row_version.h). After a successful call the rows hold the versions the call left.
  void setStores(RowVersions* rows = nullptr) {
    stores_ = true;
    versions_ = rows;
  }

  // The RETURN value; 0 on failure. OUT values, when the procedure has them, in outValues().
  int executeValue(const QString& procedure, const Params& params);
  // The result sets (the first, with the following ones behind NextRecordset); null on failure.
  std::unique_ptr<Recordset> executeRecordset(const QString& procedure, const Params& params);
  // The one result set of a table-returning procedure read a piece at a time: the call runs as a
  // cursor inside the call's transaction and each FETCH of at most `rowsPerPiece` rows is handed to
  // `piece` (on the caller's thread) while the next is read on a thread of its own, so a long
  // result is never held whole: at most three pieces are, the one handed, one read ahead and one
  // on its way. `piece` runs no statement on the call's connection, which is the reading
  // thread's meanwhile (inside a TransactionScope: no Command of that scope). `orderBy`, the
  // program's own ORDER BY terms over the result's columns, sorts it on the server (empty keeps the
  // procedure's order). False on failure (SQLError says why); the pieces handed before it are the
  // caller's to drop.
  bool executeRecordsetInPieces(const QString& procedure, const Params& params, int rowsPerPiece,
                                const std::function<void(Recordset&)>& piece, const QString& orderBy = {});
  // For a read in pieces: another table-returning procedure called in the flight of its first
  // piece, ahead of it and in its transaction (so both read the same snapshot, and a link far
  // away pays one round trip for the two). Its rows are taken by takeLeadingRows() from the
  // time the first piece is handed; a failure of either fails the read.
  void setLeadingCall(const QString& procedure, const Params& params);
  // For a read in pieces: the server's working memory for its sorts and hashes, in megabytes,
  // local to its transaction (0 keeps the session's).
  void setWorkMemoryMegabytes(int megabytes) { workMemoryMegabytes_ = megabytes; }
  std::optional<Recordset> takeLeadingRows() { return std::exchange(leadingRows_, std::nullopt); }
  // A statement that is not a procedure call, with bound parameters; null on failure. Typed,
  // each parameter is sent with its value's type; otherwise the server takes the type its place
  // asks for, as in a procedure call (an array written as text, "{1,2}", is then an array value
  // the planner sees, not text converted row by row).
  std::unique_ptr<Recordset> executeStatement(const QString& sql, const Params& params, bool typed = true);

  const std::vector<QVariant>& outValues() const { return outValues_; }
  const QString& SQLError() const { return sqlError_; }
  int ErrorNumber() const { return errorNumber_; }
  const QString& SqlState() const { return sqlState_; }
  std::int64_t RecordsAffected() const { return recordsAffected_; }
  const QStringList& notices() const { return notices_; }

  // What a call answered: its rows, or one set per cursor it opened; the rows it affected.
  struct Answer {
    std::vector<Recordset> sets;
    std::int64_t rowsAffected = 0;
  };

private:
  template <typename Work>
  bool run(Work&& work);
  Answer call(Connection& connection, bool inScope, const FlightStatement& statement, const QString& procedure);
  Answer readCursors(Connection& connection, const FlightStatement& statement);
  Answer stored(Connection& connection, RowVersions& rows, std::vector<FlightAnswer>& answers, size_t at);
  static std::vector<FlightStatement> fetchesOf(const Recordset& cursors);
  void clearState();
  bool refuseBadName(const QString& procedure);  // true (and the error set) for a bad name

  QString connectionString_;
  int timeoutSeconds_ = 0;
  int workMemoryMegabytes_ = 0;
  bool useSavepoint_ = false;
  bool stores_ = false;
  RowVersions* versions_ = nullptr;
  QString leadingProcedure_;
  Params leadingParams_;
  std::optional<Recordset> leadingRows_;
  std::vector<QVariant> outValues_;
  QString sqlError_;
  int errorNumber_ = 0;
  QString sqlState_;
  std::int64_t recordsAffected_ = 0;
  QStringList notices_;
};

}  // namespace db

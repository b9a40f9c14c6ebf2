/*
 * Runs each database call on a Command built for that call alone and keeps what must outlive it:
 * the error text and, for result sets, the row count. The error text is overwritten by the next
 * call, so it has to be read before then. The row count changes only when a result-set call
 * succeeds; after a failure it still belongs to an earlier call.
 */
#include "CallState.h"

#include "Command.h"

namespace db {

int CallState::value(const QString& cnn, const QString& procedure, const Params& params) {
  std::vector<QVariant> ignored;
  return value(cnn, procedure, params, ignored);
}

int CallState::value(const QString& cnn, const QString& procedure, const Params& params,
                     std::vector<QVariant>& outValues) {
  Command command(cnn);
  // A procedure may itself return 0, so only the error text tells that from a failure.
  const int result = command.executeValue(procedure, params);
  sqlError_ = command.SQLError();
  outValues = command.outValues();
  return result;
}

std::unique_ptr<Recordset> CallState::rows(const QString& cnn, const QString& procedure,
                                       const Params& params) {
  Command command(cnn);
  auto result = command.executeRecordset(procedure, params);
  sqlError_ = command.SQLError();
  if (result) recordsAffected_ = static_cast<std::int32_t>(command.RecordsAffected());
  return result;
}

std::unique_ptr<Recordset> CallState::statementRows(const QString& cnn, const QString& sql, const Params& params) {
  Command command(cnn);
  auto result = command.executeStatement(sql, params, false);
  sqlError_ = command.SQLError();
  if (result) recordsAffected_ = static_cast<std::int32_t>(command.RecordsAffected());
  return result;
}

// Pieces are handed over while the read is still running, so a false result can follow pieces the
// caller has already used. The count is the total over the pieces: 250 rows at 100 a piece arrive
// as 100, 100 and 50 and count as 250.
bool CallState::rowsInPieces(const QString& cnn, const QString& procedure, const Params& params, int rowsPerPiece,
                             const std::function<void(Recordset&)>& piece, const QString& orderBy,
                             int workMemoryMegabytes) {
  Command command(cnn);
  command.setWorkMemoryMegabytes(workMemoryMegabytes);
  const bool ok = command.executeRecordsetInPieces(procedure, params, rowsPerPiece, piece, orderBy);
  sqlError_ = command.SQLError();
  if (ok) recordsAffected_ = static_cast<std::int32_t>(command.RecordsAffected());
  return ok;
}

// The command runs the procedure in a transaction of its own (or inside the caller's open
// scope), so the voucher it posts and the rows it stores commit or roll back together.
int CallState::transactional(const QString& cnn, const QString& procedure,
                             const Params& params, RowVersions* versions, int timeoutSeconds) {
  Command command(cnn);
  command.setTimeoutSeconds(timeoutSeconds);
  // This has to come before executeValue, which locks and checks the given rows ahead of the
  // procedure in the same transaction.
  command.setStores(versions);
  const int result = command.executeValue(procedure, params);
  sqlError_ = command.SQLError();
  return command.ErrorNumber() == 0 && sqlError_.isEmpty() ? result : 0;
}

bool CallState::readVersions(const QString& cnn, RowVersions& rows) {
  return readRowVersions(cnn, rows, sqlError_);
}

}  // namespace db

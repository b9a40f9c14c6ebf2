/*
 * Runs stored functions on a db::Command made for each call, and returns either a value with its
 * outcome or a recordset. The store variants differ from the plain ones only in calling setStores
 * before the same helpers run. Error text is copied out after the command has run, so a later
 * success overwrites an older message. Reading in pieces can put another call's rows in front of
 * the first piece.
 */
#include "engine_call.h"

#include <optional>
#include <utility>
#include "Command.h"

namespace ledgerkit {

namespace {

CallResult valueOf(db::Command& command, const QString& procedure, const db::Params& params, QString& errorText) {
  CallResult result;
  // The value is filled in even when the call failed, so it means something only when ok is true.
  result.value = command.executeValue(procedure, params);
  result.ok = command.SQLError().isEmpty() && command.ErrorNumber() == 0;
  result.errorNumber = command.ErrorNumber();
  errorText = command.SQLError();
  return result;
}

std::unique_ptr<db::Recordset> rowsOf(db::Command& command, const QString& procedure, const db::Params& params,
                                      QString& errorText) {
  auto rows = command.executeRecordset(procedure, params);
  errorText = command.SQLError();
  return rows;
}

}  // namespace

CallResult callValue(const QString& cnn, const QString& procedure, const db::Params& params,
                     QString& errorText) {
  db::Command command(cnn);
  return valueOf(command, procedure, params, errorText);
}

std::unique_ptr<db::Recordset> callRecordset(const QString& cnn, const QString& procedure,
                                             const db::Params& params, QString& errorText) {
  db::Command command(cnn);
  return rowsOf(command, procedure, params, errorText);
}

CallResult storeValue(const QString& cnn, const QString& procedure, const db::Params& params,
                      QString& errorText, db::RowVersions* versions) {
  db::Command command(cnn);
  // Comes before the call runs, and is made for null versions too, so the call still counts as a
  // store.
  command.setStores(versions);
  return valueOf(command, procedure, params, errorText);
}

std::unique_ptr<db::Recordset> storeRecordset(const QString& cnn, const QString& procedure,
                                              const db::Params& params, QString& errorText,
                                              db::RowVersions* versions) {
  db::Command command(cnn);
  command.setStores(versions);
  return rowsOf(command, procedure, params, errorText);
}

bool callInPieces(const QString& cnn, const QString& procedure, const db::Params& params, int rowsPerPiece,
                  const std::function<void(db::Recordset&)>& piece, QString& errorText, const LeadingCall* leading) {
  db::Command command(cnn);
  if (leading) command.setLeadingCall(leading->procedure, leading->params);
  bool handed = false;
  const bool ok = command.executeRecordsetInPieces(procedure, params, rowsPerPiece, [&](db::Recordset& rows) {
    // exchange returns the old flag, false at the first piece and true at later ones, so the
    // leading rows are delivered once and ahead of the first piece.
    if (leading && !std::exchange(handed, true)) {
      std::optional<db::Recordset> answered = command.takeLeadingRows();
      // The callback takes a reference, so a missing answer is replaced by an empty recordset.
      db::Recordset none{std::vector<db::FieldInfo>{}};  // open, no rows
      leading->rows(answered ? *answered : none);
    }
    piece(rows);
  });
  errorText = command.SQLError();
  return ok;
}

}  // namespace ledgerkit

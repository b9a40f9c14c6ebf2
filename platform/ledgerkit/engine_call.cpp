#include "engine_call.h"

#include "Command.h"

namespace ledgerkit {

CallResult callValue(const QString& cnn, const QString& procedure, const db::Params& params,
                     QString& errorText) {
  db::Command command(cnn);
  CallResult result;
  result.value = command.executeValue(procedure, params);
  result.ok = command.SQLError().isEmpty() && command.ErrorNumber() == 0;
  result.errorNumber = command.ErrorNumber();
  errorText = command.SQLError();
  return result;
}

std::unique_ptr<db::Recordset> callRecordset(const QString& cnn, const QString& procedure,
                                             const db::Params& params, QString& errorText) {
  db::Command command(cnn);
  auto rows = command.executeRecordset(procedure, params);
  errorText = command.SQLError();
  return rows;
}

}  // namespace ledgerkit

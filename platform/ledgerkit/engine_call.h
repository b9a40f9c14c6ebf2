#pragma once
// One call of one engine function on a connection of its own (a transaction of its own, or
// the open scope's). The error text is cleared first and holds the server's text on failure.
#include <functional>
#include <memory>
#include <QString>
#include "DbValue.h"
#include "Recordset.h"
#include "row_version.h"

namespace ledgerkit {

struct CallResult {
  int value = 0;
  bool ok = false;
  int errorNumber = 0;
};

CallResult callValue(const QString& cnn, const QString& procedure, const db::Params& params,
                     QString& errorText);
std::unique_ptr<db::Recordset> callRecordset(const QString& cnn, const QString& procedure,
                                             const db::Params& params, QString& errorText);
// The same for a save or delete (db::Command::setStores): each row given must still be at the
// version it was read at, and holds the version the save left afterwards.
CallResult storeValue(const QString& cnn, const QString& procedure, const db::Params& params,
                      QString& errorText, db::RowVersions* versions = nullptr);
std::unique_ptr<db::Recordset> storeRecordset(const QString& cnn, const QString& procedure,
                                              const db::Params& params, QString& errorText,
                                              db::RowVersions* versions = nullptr);
// Another procedure called ahead of a read in pieces, in the flight of its first piece and in its
// transaction: `rows` is handed its rows before the first piece is.
struct LeadingCall {
  QString procedure;
  db::Params params;
  std::function<void(db::Recordset&)> rows;
};
// The procedure's rows handed to `piece` at most `rowsPerPiece` at a time; false on failure.
bool callInPieces(const QString& cnn, const QString& procedure, const db::Params& params, int rowsPerPiece,
                  const std::function<void(db::Recordset&)>& piece, QString& errorText,
                  const LeadingCall* leading = nullptr);

}  // namespace ledgerkit

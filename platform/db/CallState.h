#pragma once
// The three kinds of call the loan objects and the report runner make, each on a connection of
// its own: a single value (the procedure's RETURN), a result set that outlives the call, and a
// transactional call whose whole work commits or rolls back with it. Every call sets the
// object's SQLError (empty after a success); a result-set call also sets its RecordsAffected.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <QString>
#include "DbValue.h"
#include "Recordset.h"
#include "row_version.h"

namespace db {

class CallState {
public:
  const QString& SQLError() const { return sqlError_; }
  QString RecordsAffected() const { return QString::number(recordsAffected_); }

  // 0 on failure.
  int value(const QString& cnn, const QString& procedure, const Params& params);
  // Same, with the procedure's OUT values after the RETURN (empty on failure).
  int value(const QString& cnn, const QString& procedure, const Params& params,
            std::vector<QVariant>& outValues);
  // Null on failure.
  std::unique_ptr<Recordset> rows(const QString& cnn, const QString& procedure,
                                  const Params& params);
  // The rows of a query that is not a procedure call (the program's own text, every value a
  // bound parameter, each of the type its place asks for); null on failure.
  std::unique_ptr<Recordset> statementRows(const QString& cnn, const QString& sql, const Params& params);
  // The rows handed to `piece` at most `rowsPerPiece` at a time (Command::executeRecordsetInPieces),
  // read with `workMemoryMegabytes` of the server's working memory when given; false on failure.
  bool rowsInPieces(const QString& cnn, const QString& procedure, const Params& params, int rowsPerPiece,
                    const std::function<void(Recordset&)>& piece, const QString& orderBy = {},
                    int workMemoryMegabytes = 0);
  // A save or delete (Command::setStores): any server error rolls the whole call back and gives
  // 0; a notice is not an error. Each row given must still be at the version it was read at, and
  // holds the version the save left afterwards.
  int transactional(const QString& cnn, const QString& procedure, const Params& params,
                    RowVersions* versions = nullptr, int timeoutSeconds = 0);

  // The rows' versions as they are now (row_version.h); false with SQLError.
  bool readVersions(const QString& cnn, RowVersions& rows);

  // For failures the object finds itself before reaching the database.
  void setSQLError(const QString& text) { sqlError_ = text; }

private:
  QString sqlError_;
  std::int32_t recordsAffected_ = 0;
};

}  // namespace db

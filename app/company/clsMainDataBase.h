#pragma once
// The register database "ZavCol": its table Company and the procedures the company record
// calls. A new register and a redesign are each one transaction (the database creation
// aside): a failure leaves the server as it was and is logged and shown once.
#include <functional>
#include <vector>
#include <QString>
#include <QStringList>
#include "letter_checks.h"

class clsMainDataBase {
public:
  using ProgressSink = std::function<void(const QString&)>;

  QString RecordsAffected() const { return QStringLiteral("0"); }
  const QString& SQLError() const { return sqlError_; }

  // redesign false creates the database (false when it could not be built; a half-built
  // one is dropped again); true rebuilds the table to the current design keeping its rows.
  bool Create(const QString& databaseName, bool redesign, const ProgressSink& progress = {});
  // Lays the register's table and procedures into the empty database of the connection string,
  // in one transaction (a database made elsewhere: a generated book's server). Throws db::DbError.
  void BuildInto(const QString& cnn);
  // The register's name columns and the letters each holds.
  static const std::vector<basekit::LetterColumn>& LetterColumns();

private:
  bool createNew(const QString& databaseName);
  bool redesign(const QString& databaseName, const ProgressSink& progress);
  void CreateMainTable(const QString& cnn);
  void CreateMainProcedures(const QString& cnn);
  // The letter checks, on the register's own table (after a redesign's copy took its place).
  void CreateMainChecks(const QString& cnn);

  QString sqlError_;
};

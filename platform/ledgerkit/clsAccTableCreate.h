#pragma once
// The accounts part of a company database: each member lays down one kind of object in one
// transaction and returns true when it was applied. A refusal is rolled back and shown once
// through the message service; inside an open transaction scope the member joins it and shows
// nothing, so the build reports its first failure itself. ErrorText keeps the server's text.
#include <QString>
#include <QStringList>

class clsAccTableCreate {
public:
  bool CreateTables(const QString& cnn);  // drops and creates the tables, without keys
  bool CreateViews(const QString& cnn);
  bool CreateFunctions(const QString& cnn);
  bool CreateProcedures(const QString& cnn);
  // Keys and indexes, the row versions of the masters and the unique keys of their names.
  bool CreateKeys(const QString& cnn);
  // Default groups, ledgers, voucher types, area, options and branch 1's series.
  bool AddDefaultData(const QString& cnn, bool inventory);
  // The standard voucher series of a branch; adds nothing the branch already has.
  bool AddBranchDefaults(const QString& cnn, int branch);

  const QString& ErrorText() const { return errorText_; }
  // Records the last CreateKeys found sharing a unique key, one line per key (db::layUniqueKeys).
  const QStringList& SharedKeys() const { return sharedKeys_; }

private:
  bool runTexts(const QString& cnn, const QStringList& files);
  QString errorText_;
  QStringList sharedKeys_;
};

#pragma once
// The accounts part of a company database: each member lays down one kind of object in one
// transaction and returns true when it was applied. A refusal is rolled back and shown once
// through the message service; inside an open transaction scope the member joins it and shows
// nothing, so the build reports its first failure itself. ErrorText keeps the server's text.
#include <QString>
#include <QStringList>
#include "unique_keys.h"

class clsAccTableCreate {
public:
  bool CreateTables(const QString& cnn);  // drops and creates the tables, without keys
  bool CreateViews(const QString& cnn);
  bool CreateFunctions(const QString& cnn);
  bool CreateProcedures(const QString& cnn);
  // Keys and indexes, the row versions of the masters, the unique keys of their names and
  // amounts to two places (voucher lines and bills).
  bool CreateKeys(const QString& cnn);
  // The two-places checks of voucher lines and bills alone, taken off for a data upgrade that
  // stores finer rows of its own, and laid again after it: those rows are named and left out
  // like the older ones.
  bool DropCentsChecks(const QString& cnn);
  bool LayCentsChecks(const QString& cnn);
  // Default groups, ledgers, voucher types, area, options and branch 1's series.
  bool AddDefaultData(const QString& cnn, bool inventory);
  // The standard voucher series of a branch; adds nothing the branch already has.
  bool AddBranchDefaults(const QString& cnn, int branch);

  const QString& ErrorText() const { return errorText_; }
  // The keys the last CreateKeys found shared by records of an older design (db::layUniqueKeys).
  const std::vector<db::SharedKey>& SharedKeys() const { return sharedKeys_; }
  // Voucher lines and bills with more than two decimals the last CreateKeys found and left out
  // of the two-places check, one line per row in the user's words (db::layCentsChecks).
  const QStringList& FinerAmounts() const { return finerAmounts_; }

private:
  bool runTexts(const QString& cnn, const QStringList& files);
  QString errorText_;
  std::vector<db::SharedKey> sharedKeys_;
  QStringList finerAmounts_;
};

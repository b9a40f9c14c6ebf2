#pragma once
// The loan part of a company database: tables, keys, views, functions, procedures, trigger,
// the default loan data of a new company and the loan voucher series of a branch. Each member
// runs in one transaction and returns true when it was applied. Inside an open transaction
// scope (the company build) it joins the scope and shows nothing, so the build reports its
// first failure itself; on its own a failure is rolled back and shown once. ErrorText keeps
// the server's text.
#include <QString>
#include <QStringList>
#include "unique_keys.h"

class clsColTableCreate {
public:
  bool CreateTBL(const QString& strConnect);  // drops the loan tables and creates them bare
  // Keys, defaults, the balance check, relations, the row versions of the masters, the unique
  // keys of party IDs and group names and codes, and amounts to two places (loans, receipts and
  // their lines).
  bool CreateIDX(const QString& strConnect);
  bool CreateSTP(const QString& strConnect);
  bool CreateUDF(const QString& strConnect);
  bool CreateVI(const QString& strConnect);
  bool CreateTRI(const QString& strConnect);
  // Loan voucher types 12 and 13, branch 1's loan series, ledger group 31, ledgers 4 to 8,
  // the loan settings and borrower group 1 "Primary"; for a new company database only.
  bool AddDefaultData(const QString& Cnnstr);
  // The "Main" loan payment and loan receipt series of a branch, and its photo-folder row.
  bool AddVoucherSeries(const QString& Cnnstr, int BranchSno = 0);

  const QString& ErrorText() const { return errorText_; }
  // The keys the last CreateIDX found shared by records of an older design (db::layUniqueKeys).
  const std::vector<db::SharedKey>& SharedKeys() const { return sharedKeys_; }
  // Amounts with more than two decimals the last CreateIDX found and left out of the two-places
  // check, one line per row in the user's words (db::layCentsChecks).
  const QStringList& FinerAmounts() const { return finerAmounts_; }

private:
  bool runTexts(const QString& cnn, const QStringList& paths);
  QString errorText_;
  std::vector<db::SharedKey> sharedKeys_;
  QStringList finerAmounts_;
};

#pragma once
// The loan part of a company database: tables, keys, views, functions, procedures, trigger,
// the default loan data of a new company and the loan voucher series of a branch. Each member
// runs in one transaction and returns true when it was applied. Inside an open transaction
// scope (the company build) it joins the scope and shows nothing, so the build reports its
// first failure itself; on its own a failure is rolled back and shown once. ErrorText keeps
// the server's text.
#include <QString>
#include <QStringList>

class clsColTableCreate {
public:
  bool CreateTBL(const QString& strConnect);  // drops the loan tables and creates them bare
  // Keys, defaults, the balance check, relations, the row versions of the masters and the
  // unique keys of party IDs and group names and codes.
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
  // Records the last CreateIDX found sharing a unique key, one line per key (db::layUniqueKeys).
  const QStringList& SharedKeys() const { return sharedKeys_; }

private:
  bool runTexts(const QString& cnn, const QStringList& paths);
  QString errorText_;
  QStringList sharedKeys_;
};

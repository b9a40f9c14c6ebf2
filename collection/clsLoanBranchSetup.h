#pragma once
// The party photo folder of one branch, written by itself (the upgrade of an older company
// writes branch 1's row this way).
#include <QString>
#include "CallState.h"

class clsLoanBranchSetup {
public:
  int Sno() const { return sno_; }  // held only: Save takes the key as its argument
  void setSno(int value) { sno_ = value; }
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }
  const QString& ImagePath() const { return imagePath_; }
  void setImagePath(const QString& value) { imagePath_ = value; }

  // AlterSno 0 inserts a folder row, otherwise updates that row (its branch too); the row's
  // key, or 0 with SQLError.
  int Save(const QString& Cnnstr, int AlterSno = 0);

  QString RecordsAffected() const { return call_.RecordsAffected(); }
  const QString& SQLError() const { return call_.SQLError(); }

private:
  int sno_ = 0;
  int branchSno_ = 0;
  QString imagePath_;
  db::CallState call_;
};

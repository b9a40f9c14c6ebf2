#pragma once
// The branch popup of the accounts reports: the report's branch, or "All Branches" (number 0),
// chosen from a box over a list.
#include <QDialog>
#include <memory>
#include "Recordset.h"

namespace vorn {
class Txt;
class Sel;
}

class frmBranch_Sel1 : public QDialog {
  Q_OBJECT

public:
  // Shows the popup over BranchName when the company has two branches or more. True with the
  // chosen number and the box's text; false, both left as they were, on Esc, with fewer
  // branches or on a failure.
  static bool GetBranch(int& BranchSno, QString& BranchName);
  // The popup GetBranch is waiting on, if any.
  static frmBranch_Sel1* current();

  bool Success() const { return success_; }
  vorn::Txt* box() const { return txtBranch_; }
  vorn::Sel* list() const { return sel_; }
  void cancel();

private:
  explicit frmBranch_Sel1(const QString& branchName);
  void confirm();

  vorn::Txt* txtBranch_;
  vorn::Sel* sel_;
  std::unique_ptr<db::Recordset> rows_;
  bool success_ = false;
  int chosenSno_ = 0;
  QString chosenName_;
};

#pragma once
// The branch choice that ends every login: sets the current branch, loads the company's
// settings and enables the menus for the user.
#include <QDialog>
#include <memory>
#include "Recordset.h"

namespace vorn {
class Txt;
class Sel;
}

class frmBranch_Sel : public QDialog {
  Q_OBJECT

public:
  // False when userSno is 0 or the popup was left with Esc; the popup shows only when the
  // company has more than one branch.
  static bool LoadBranch(int userSno);
  // Company > Change Branch: the branch choice again for the user logged in, without a new
  // login. A company of one branch says so and closes nothing.
  static void ChangeBranch();
  // The popup LoadBranch is waiting on, if any.
  static frmBranch_Sel* current();

  bool Success() const { return success_; }
  vorn::Txt* box() const { return txtBranch_; }
  vorn::Sel* list() const { return sel_; }
  // The rows the user may choose from, branch name in column 0 and number in column 1.
  const db::Recordset* choices() const { return rows_.get(); }
  // Takes the branch; 0 is refused and keeps the popup open.
  bool chooseBranch(int branchSno);
  void cancel();

private:
  explicit frmBranch_Sel(int userSno);
  void fillList();

  int userSno_;
  vorn::Txt* txtBranch_;
  vorn::Sel* sel_;
  std::unique_ptr<db::Recordset> rows_;
  bool success_ = false;
};

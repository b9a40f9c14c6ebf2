#pragma once
// The party register: the parties of the current branch, or of every branch in the main branch;
// Enter alters one in the shared party entry, F8 shows its loan history, F10 its photo;
// Refresh, Print and Delete.
#include "register_screen.h"

class frmParty_Dis : public RegisterScreen {
  Q_OBJECT

public:
  explicit frmParty_Dis(QWidget* parent = nullptr);

  // The branch listed; 0 (every branch) while it holds the main branch.
  int BranchSno() const { return branchSno_ == 1 ? 0 : branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }
  QLabel* heading() const { return lbHeading_; }
  void loadList() override;
  std::optional<ListedRowSource> listedRows() const override;

protected:
  void alterRecord() override;
  void deleteRecord() override;
  bool gridOwnsKey(int keyCode) const override;
  QString printTitle() const override { return QStringLiteral("List Of Partys"); }

private:
  void onGridKeyDown(int& keyCode);

  int branchSno_ = 0;
  QLabel* lbHeading_ = nullptr;
};

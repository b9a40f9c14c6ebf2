#pragma once
// The branch register: every branch of the company, Enter to alter one in the branch entry,
// Refresh, Print and Delete. The main branch is never deleted.
#include "register_screen.h"

class frmBranch_Dis : public RegisterScreen {
  Q_OBJECT

public:
  explicit frmBranch_Dis(QWidget* parent = nullptr);

  QLabel* heading() const { return lbHeading_; }
  void loadList() override;
  std::optional<ListedRowSource> listedRows() const override;

protected:
  void alterRecord() override;
  void deleteRecord() override;
  QString printTitle() const override { return QStringLiteral("List Of Branches"); }

private:
  QLabel* lbHeading_ = nullptr;
};

#pragma once
// The group register: every borrower group of the company, Enter to alter one in the shared group
// entry, Refresh, Print and Delete. The main group is never deleted.
#include "register_screen.h"

class frmGroup_Dis : public RegisterScreen {
  Q_OBJECT

public:
  explicit frmGroup_Dis(QWidget* parent = nullptr);

  QLabel* heading() const { return lbHeading_; }
  void loadList() override;
  std::optional<ListedRowSource> listedRows() const override;

protected:
  void alterRecord() override;
  void deleteRecord() override;
  QString printTitle() const override { return QStringLiteral("List Of Groups"); }

private:
  QLabel* lbHeading_ = nullptr;
};

#pragma once
// The area register: the areas and area groups of the current branch as an indented tree,
// Enter to alter one in a new area entry, Refresh, Print and Delete. Standard rows stay.
#include "register_screen.h"

class frmArea_Dis : public RegisterScreen {
  Q_OBJECT

public:
  explicit frmArea_Dis(QWidget* parent = nullptr);

  QLabel* heading() const { return lbHeading_; }
  void loadList() override;
  std::optional<ListedRowSource> listedRows() const override;

protected:
  void alterRecord() override;
  void deleteRecord() override;
  QString printTitle() const override { return QStringLiteral("List Of Areas"); }

private:
  QLabel* lbHeading_ = nullptr;
};

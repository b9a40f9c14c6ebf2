#pragma once
// The ledger group list: every group as an indented tree, Enter to alter one in the shared group
// entry, Refresh, Print and Delete. Standard groups are never deleted.
#include "register_screen.h"

class frmAccLedGrp_Dis : public RegisterScreen {
  Q_OBJECT

public:
  explicit frmAccLedGrp_Dis(QWidget* parent = nullptr);

  QLabel* heading() const { return lbHeading_; }
  void loadList() override;
  std::optional<ListedRowSource> listedRows() const override;

protected:
  void alterRecord() override;
  void deleteRecord() override;
  QString printTitle() const override { return QStringLiteral("LIST OF LEDGER GROUPS"); }

private:
  QLabel* lbHeading_ = nullptr;
};

#pragma once
// The ledger list: every ledger of the current branch with its group and opening in the book
// view, Enter to alter one in a new ledger entry, Refresh, Print and Delete.
#include "register_screen.h"

class frmAccLedger_Dis : public RegisterScreen {
  Q_OBJECT

public:
  explicit frmAccLedger_Dis(QWidget* parent = nullptr);

  QLabel* heading() const { return lbHeading_; }
  void loadList() override;
  std::optional<ListedRowSource> listedRows() const override;

protected:
  void alterRecord() override;
  void deleteRecord() override;
  QString printTitle() const override { return QStringLiteral("List of Ledgers"); }

private:
  QLabel* lbHeading_ = nullptr;
};

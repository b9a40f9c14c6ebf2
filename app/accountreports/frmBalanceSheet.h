#pragma once
// The balance sheet of a period for one branch or all: Liabilities left, Assets right, the
// profit or loss and the opening difference. Enter, by the side of the current column, opens a
// group's trial balance (a new window), a ledger's monthly summary (the shared window) or, on
// the profit and loss account, the shared profit and loss statement of this branch and period;
// Ctrl+Enter opens the group or ledger for alteration. A row of serial 0 opens nothing.
#include "statement_screen.h"

class frmBalanceSheet : public accountreports::StatementScreen {
  Q_OBJECT

 public:
  explicit frmBalanceSheet(QWidget* parent = nullptr);

 protected:
  accountreports::TwoSidedLayout build(const accountreports::AmountLook& look) override;
  void gridKeyDown(int& keyCode, int shift) override;
};

#pragma once
// The profit and loss statement of a period for one branch or all: Expenses left, Incomes
// right, the trading part with the gross result, then the profit and loss part with the net
// result. Enter with any shift state opens a group's trial balance (a new window) or a ledger's
// monthly summary (the shared window); a row of serial 0 opens nothing.
#include "statement_screen.h"

class frmProfitLoss : public accountreports::StatementScreen {
  Q_OBJECT

 public:
  explicit frmProfitLoss(QWidget* parent = nullptr);

 protected:
  accountreports::TwoSidedLayout build(const accountreports::AmountLook& look) override;
  void gridKeyDown(int& keyCode, int shift) override;
};

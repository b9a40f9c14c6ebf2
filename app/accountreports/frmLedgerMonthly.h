#pragma once
// The monthly summary of a ledger or group: the opening balance, each month's debit and credit
// and the running balance from the month of the period start to the month of the year end.
// Shift+Enter opens the month's days, any other Enter its vouchers (nothing in a group company).
#include "account_report_frame.h"
#include "report_openers.h"

class frmLedgerMonthly : public accountreports::AccountReportFrame {
  Q_OBJECT

public:
  explicit frmLedgerMonthly(QWidget* parent = nullptr);

  void setSelection(const accountreports::LedgerSelection& selection) { sel_ = selection; }
  // The company's year start and year end while 0.
  core::DayNumber FromDt() const;
  core::DayNumber ToDt() const;
  const accountreports::LedgerSelection& selection() const { return sel_; }
  bool IsLoaded() const { return isLoaded_; }
  int rowToSelect() const { return rowToSelect_; }

  void LoadData();
  void retarget();

protected:
  void buttonClicked(int index) override;
  void gridKeyDown(int& keyCode, int shift) override;
  void activate() override;
  void takeNewPeriod() override;
  QString buttonLabel() const override;

private:
  accountreports::LedgerSelection sel_;
  int rowToSelect_ = 3;
  bool isLoaded_ = false;
  bool formLoaded_ = false;
};

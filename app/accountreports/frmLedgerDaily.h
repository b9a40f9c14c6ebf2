#pragma once
// The daily summary of a ledger or group: one row per day of the period with its debit, credit
// and running balance under the opening row. Enter on a day with movements opens that day's
// voucher list (nothing in a group company).
#include "account_report_frame.h"
#include "report_openers.h"

class frmLedgerDaily : public accountreports::AccountReportFrame {
  Q_OBJECT

public:
  explicit frmLedgerDaily(QWidget* parent = nullptr);

  void setSelection(const accountreports::LedgerSelection& selection) { sel_ = selection; }
  const accountreports::LedgerSelection& selection() const { return sel_; }
  int CurRow() const { return curRow_; }

  void SetGridHeading();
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
  int curRow_ = 1;
  bool formLoaded_ = false;
};

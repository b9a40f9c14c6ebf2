#pragma once
// The voucher list of a ledger or group for a period: every voucher that posts to it with its
// particulars, remarks, the opening balance, the period's totals and the closing balance. Enter
// opens the voucher in the screen that posted it; "Dly &Brk up" and "&Monthly" move up to the
// daily and monthly summaries.
#include "account_report_frame.h"
#include "report_openers.h"

class QLabel;

class frmLedgerVoucher : public accountreports::AccountReportFrame {
  Q_OBJECT

public:
  explicit frmLedgerVoucher(QWidget* parent = nullptr);

  void setSelection(const accountreports::LedgerSelection& selection);
  accountreports::LedgerSelection selection() const;
  core::DayNumber FromDt() const { return sel_.fromDt; }
  core::DayNumber ToDt() const { return sel_.toDt; }
  // The company's year start while 0.
  core::DayNumber YearFrom() const;
  QString LedName() const { return sel_.ledName; }
  int LedSno() const { return sel_.ledSno; }
  bool IsLoaded() const { return isLoaded_; }
  int LastRow() const { return lastRow_; }
  QLabel& lbTotal() const { return *lbTotal_; }

  void LoadData();
  void SetPeriod();
  // A new selection on an open window: period boxes, title and rows anew.
  void retarget();

protected:
  void buttonClicked(int index) override;
  void gridKeyDown(int& keyCode, int shift) override;
  void activate() override;
  void takeNewPeriod() override;

private:
  void onToDone(bool& valid);
  void setColumns();

  accountreports::LedgerSelection sel_;
  int lastRow_ = 1;
  bool isLoaded_ = false;
  bool formLoaded_ = false;
  QLabel* lbTotal_ = nullptr;
};

#pragma once
// The day book: the voucher lines of a period date by date, cash lines left out, each date
// closing with its totals and the balance carried into the next date. Enter opens the voucher in
// the screen that posted it; "&Delete" (for users holding the voucher register's delete right)
// deletes a directly entered voucher.
#include "account_report_frame.h"

class QCheckBox;
class QLabel;

class frmAccDayBook : public accountreports::AccountReportFrame {
  Q_OBJECT

public:
  explicit frmAccDayBook(QWidget* parent = nullptr);

  core::DayNumber FromDt() const { return fromDt_; }
  core::DayNumber ToDt() const { return toDt_; }
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }
  QString BranchName() const { return branchName_; }
  void setBranchName(const QString& value) { branchName_ = value; }
  bool LoadFlag() const { return loadFlag_; }
  bool Grouped() const { return grouped_; }
  int ShowRemarks() const { return showRemarks_; }
  QCheckBox& ChkRem() const { return *chkRem_; }
  QLabel& lbCount() const { return *lbCount_; }

  void LoadData();
  void SetPeriod();

protected:
  void buttonClicked(int index) override;
  void gridKeyDown(int& keyCode, int shift) override;
  void activate() override;
  void branchChanged() override;
  void takeNewPeriod() override;

private:
  void startGrid();  // the empty grid with its columns
  void onRemarksClicked();
  void onValidate(int index, bool& cancel);
  void deleteVoucher();

  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
  bool loadFlag_ = false;
  bool grouped_ = false;
  int showRemarks_ = 1;
  int lastRow_ = 0;
  bool skipCheck_ = false;
  bool formLoaded_ = false;
  QCheckBox* chkRem_ = nullptr;
  QLabel* lbCount_ = nullptr;
};

#pragma once
// The loans of the current branch closed within a period (by the date of their last receipt),
// with their count. Enter and F7 open the shared loan summary as on the period's last day, F4
// the loan for alteration, F8 the shared party history.
#include "DayNumber.h"
#include "enquiry_screen.h"

class frmLoanClosedList : public EnquiryScreen {
  Q_OBJECT

public:
  enum Button { RefreshButton, PrintButton };

  explicit frmLoanClosedList(QWidget* parent = nullptr);

  core::DayNumber FromDt() const { return fromDt_; }
  void setFromDt(core::DayNumber value) { fromDt_ = value; }
  core::DayNumber ToDt() const { return toDt_; }
  void setToDt(core::DayNumber value) { toDt_ = value; }

  vorn::Txt* fromBox() const { return fromBox_; }
  vorn::Txt* toBox() const { return toBox_; }
  QLabel* countLabel() const { return lbCount_; }

  // A new period on the open list: its date boxes show it and the rows follow at once.
  void showPeriod(core::DayNumber fromDt, core::DayNumber toDt);
  void LoadData();

protected:
  void formLoad() override;
  void takeNewPeriod() override;
  void activated() override;
  void buttonClicked(int index) override;
  void escapePressed() override;
  bool keepsKey(int keyCode, int shift) const override;

private:
  void SetDefaults();
  void onGridKeyDown(int keyCode);
  void printList();

  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
  vorn::Txt* fromBox_ = nullptr;
  vorn::Txt* toBox_ = nullptr;
  QLabel* lbCount_ = nullptr;
};

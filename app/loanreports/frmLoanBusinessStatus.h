#pragma once
// The business status of a loan type over a period: openings, loans paid, collections,
// closings and the moves to terminate and bad debt, in three sections and a net total. Enter
// on a line opens the collection list on the loans behind it.
#include <functional>
#include "DayNumber.h"
#include "enquiry_screen.h"

class frmLoanBusinessStatus : public EnquiryScreen {
  Q_OBJECT

public:
  enum Button { RefreshButton, PrintButton };
  // How a drill opens the collection list: the period, loan type and row filter.
  using CollectionListOpener = std::function<void(core::DayNumber, core::DayNumber, int, const QString&)>;

  explicit frmLoanBusinessStatus(QWidget* parent = nullptr);

  core::DayNumber FromDt() const { return fromDt_; }
  void setFromDt(core::DayNumber value) { fromDt_ = value; }
  core::DayNumber ToDt() const { return toDt_; }
  void setToDt(core::DayNumber value) { toDt_ = value; }
  int LoanType() const { return loanType_; }
  void setLoanType(int value) { loanType_ = value; }
  int Status() const { return status_; }
  void setStatus(int value) { status_ = value; }

  vorn::Txt* fromBox() const { return fromBox_; }
  vorn::Txt* toBox() const { return toBox_; }

  void LoadData();

  // Tests watch the drills here; by default they open the collection list.
  static void setCollectionListOpener(CollectionListOpener opener);

protected:
  void formLoad() override;
  void takeNewPeriod() override;
  void buttonClicked(int index) override;
  void escapePressed() override;

private:
  void onGridKeyDown(int keyCode);
  void printStatus();

  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
  int loanType_ = 0;
  int status_ = 0;
  vorn::Txt* fromBox_ = nullptr;
  vorn::Txt* toBox_ = nullptr;
};

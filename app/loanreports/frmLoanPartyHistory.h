#pragma once
// The party history: one party's particulars and all its loans, each row coloured by the
// loan's state as on a day. Enter opens the shared loan summary of the row's loan as on that
// day; F10 shows the party's photo.
#include <array>
#include "DayNumber.h"
#include "enquiry_screen.h"

class frmLoanPartyHistory : public EnquiryScreen {
  Q_OBJECT

public:
  enum Button { RefreshButton, PrintButton, DetailButton };

  explicit frmLoanPartyHistory(QWidget* parent = nullptr);

  int PartySno() const { return partySno_; }
  void setPartySno(int value) { partySno_ = value; }
  // Taken at the load as the default entry day, whatever was set before.
  core::DayNumber AsOn() const { return asOn_; }
  void setAsOn(core::DayNumber value) { asOn_ = value; }
  QString ImgFile() const { return imgFile_; }
  void setImgFile(const QString& value) { imgFile_ = value; }

  vorn::Txt* asOnBox() const { return asOnBox_; }
  QLabel* value(int k) const { return lbl_[k]; }

  void LoadData();

protected:
  void formLoad() override;
  void takeNewPeriod() override;
  // Activation reloads nothing; it puts the focus on the grid when the grid is shown.
  void activated() override { focusGrid(); }
  void buttonClicked(int index) override;
  bool keepsKey(int keyCode, int shift) const override;

private:
  void InitAsOn();
  void SetGridHeader();
  void onGridEnter();
  void onGridKeyDown(int keyCode, int shift);
  // The loan of the current row, below 1 on a heading or empty row.
  int currentLoan() const;
  void printHistory();

  int partySno_ = 0;
  core::DayNumber asOn_ = 0;
  QString imgFile_;
  vorn::Txt* asOnBox_ = nullptr;
  std::array<QLabel*, 7> lb_{};
  std::array<QLabel*, 7> lbl_{};
};

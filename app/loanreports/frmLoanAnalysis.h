#pragma once
// The loan analysis: month by month over a period, the loans closed and the loans issued to new
// and old parties, with totals. Enter on a month's Closed count opens the closed loans of that
// month; on an issued count, the loan register of that month.
#include "DayNumber.h"
#include "enquiry_screen.h"

class frmLoanAnalysis : public EnquiryScreen {
  Q_OBJECT

public:
  enum Button { RefreshButton, PrintButton };
  enum Column { FirstDayCol, LastDayCol, MonthCol, ClosedCol, NewCol, OldCol, TotalCol };

  explicit frmLoanAnalysis(QWidget* parent = nullptr);

  // Unset (0), they read as the company's working period.
  core::DayNumber FromDt() const;
  void setFromDt(core::DayNumber value) { fromDt_ = value; }
  core::DayNumber ToDt() const;
  void setToDt(core::DayNumber value) { toDt_ = value; }

  void LoadData();

protected:
  void formLoad() override;
  void takeNewPeriod() override;
  void activated() override;
  void buttonClicked(int index) override;
  void escapePressed() override;

private:
  void SetGridHeader();
  void onGridKeyDown(int keyCode);
  void printAnalysis();

  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
};

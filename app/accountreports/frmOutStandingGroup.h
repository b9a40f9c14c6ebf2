#pragma once
// The outstanding of a ledger group as on a date: the group and the groups and ledgers under it
// with credit, debit and net balance, and the net total of the group's level. Shift+Enter
// expands a group in place, Ctrl+Enter opens the group or ledger master, Enter a further window
// for a group or the bill-wise outstanding of a ledger.
#include "account_report_frame.h"

class QLabel;

class frmOutStandingGroup : public accountreports::AccountReportFrame {
  Q_OBJECT

public:
  explicit frmOutStandingGroup(QWidget* parent = nullptr);

  int GrpSno() const { return grpSno_; }
  void setGrpSno(int value) { grpSno_ = value; }
  // The company's year start and year end while 0.
  core::DayNumber FromDt() const;
  core::DayNumber ToDt() const;
  QString GroupName() const { return groupName_; }
  // Leading blanks are dropped.
  void setGroupName(const QString& value);
  int GrpLevel() const { return grpLevel_; }
  void setGrpLevel(int value) { grpLevel_ = value; }
  int ViewType() const { return viewType_; }
  int BranchSno() const { return branchSno_; }
  // A period handed by the opener (a drill-down), kept instead of the year start to the last
  // entry date when the window loads.
  void setHandedPeriod(core::DayNumber fromDt, core::DayNumber toDt);
  QLabel& lbTotal() const { return *lbTotal_; }

  void SetPeriod();
  void SetGridHeading();
  void LoadData();
  void AddDetail(int row);

protected:
  void buttonClicked(int index) override;
  void gridKeyDown(int& keyCode, int shift) override;
  void activate() override;
  void branchChanged() override;
  void takeNewPeriod() override;
  QString buttonLabel() const override;

private:
  void periodChanged(core::DayNumber from, core::DayNumber to) override;
  void reloadShown();

  int grpSno_ = 0;
  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
  core::DayNumber handedFrom_ = 0;
  core::DayNumber handedTo_ = 0;
  QString groupName_;
  int grpLevel_ = 0;
  int viewType_ = 0;
  int rowToSelect_ = 2;
  bool isLoaded_ = false;
  bool formLoaded_ = false;
  QLabel* lbTotal_ = nullptr;
};

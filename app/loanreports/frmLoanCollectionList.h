#pragma once
// The collection list: for a period, one row per loan with its opening balance, what came in on
// each day (or on each collection date of a weekday), total and closing balance. Opened from the
// menu with the option frame, or by the business status on a period, loan type and row filter,
// loaded at once.
#include <QString>
#include "collection_list_grid.h"
#include "report_list_screen.h"

class frmLoanCollectionList : public loanreports::ReportListScreen {
  Q_OBJECT

public:
  enum Box { FromBox, ToBox, LoanTypeBox, DayBox, StatusBox, AreaBox, PartyBox, GroupBox, AgentBox };

  frmLoanCollectionList();

  core::DayNumber AsOn() const { return asOn_; }
  void setAsOn(core::DayNumber value) { asOn_ = value; }
  core::DayNumber FromDt() const { return fromDt_; }
  void setFromDt(core::DayNumber value) { fromDt_ = value; }
  core::DayNumber ToDt() const { return toDt_; }
  void setToDt(core::DayNumber value) { toDt_ = value; }
  int LoanType() const { return loanType_; }
  void setLoanType(int value) { loanType_ = value; }
  int GathDay() const { return gathDay_; }
  void setGathDay(int value) { gathDay_ = value; }
  int AreaSno() const { return areaSno_; }
  void setAreaSno(int value) { areaSno_ = value; }
  int PartySno() const { return partySno_; }
  void setPartySno(int value) { partySno_ = value; }
  int GroupSno() const { return groupSno_; }
  void setGroupSno(int value) { groupSno_ = value; }
  int AgentSno() const { return agentSno_; }
  void setAgentSno(int value) { agentSno_ = value; }
  int State() const { return state_; }
  void setState(int value) { state_ = value; }
  QString FilterStr() const { return filterStr_; }
  void setFilterStr(const QString& value) { filterStr_ = value; }

  void LoadReport();

protected:
  void showEvent(QShowEvent* event) override;
  void refreshClicked() override { LoadReport(); focusGrid(); }
  void loadClicked() override { LoadReport(); focusGrid(); }
  void takeNewPeriod() override;
  QString printTitle() const override { return QStringLiteral("Collection List"); }
  QWidget* firstOptionBox() const override;
  QWidget* partyBox() const override;
  core::DayNumber drillAsOn() const override { return asOn_; }

private:
  void FormLoad();
  void SetDefaults();
  void LoadData(loanreports::CollectionLayout layout);
  void onWordClick(int index);
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index, bool& valid);
  void showList(int index);

  bool loaded_ = false;
  core::DayNumber asOn_ = 0;
  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
  int loanType_ = 0;
  int gathDay_ = 0;
  int areaSno_ = 0;
  int partySno_ = 0;
  int groupSno_ = 0;
  int agentSno_ = 0;
  int state_ = 0;
  QString filterStr_;
};

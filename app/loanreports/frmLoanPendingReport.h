#pragma once
// The pending dues report: as on a day, the loans not yet paid with their dues paid, pending and
// past maturity and the amount in arrears, coloured by state; Ctrl+E writes the same selection
// to "gath.csv" in the program folder.
#include "pending_dues.h"
#include "report_list_screen.h"

class frmLoanPendingReport : public loanreports::ReportListScreen {
  Q_OBJECT

public:
  enum Box { AsOnBox, DueFromBox, DueToBox, TypeBox, DayBox, StatusBox, AreaBox, PartyBox, GroupBox, AgentBox };

  frmLoanPendingReport();

  core::DayNumber AsOn() const { return asOn_; }
  void setAsOn(core::DayNumber value) { asOn_ = value; }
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
  int DueFrom() const { return dueFrom_; }
  void setDueFrom(int value) { dueFrom_ = value; }
  int DueTo() const { return dueTo_; }
  void setDueTo(int value) { dueTo_ = value; }
  int State() const { return state_; }
  void setState(int value) { state_ = value; }
  // The branch of the grid and of the export: the user's branch when the screen loads.
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }

  void LoadData();
  void ExportCsv();

protected:
  void showEvent(QShowEvent* event) override;
  void refreshClicked() override;
  void loadClicked() override;
  void takeNewPeriod() override;
  QString printTitle() const override { return QStringLiteral("List of Loan Payment"); }
  QWidget* firstOptionBox() const override;
  QWidget* partyBox() const override;
  core::DayNumber drillAsOn() const override { return asOn_; }
  bool screenKey(int& keyCode, int shift) override;

private:
  void SetDefaults();
  void SetAsOn();
  loanreports::PendingOrder chosenOrder() const;
  void onWordClick(int index);
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index);

  bool loaded_ = false;
  core::DayNumber asOn_ = 0;
  int loanType_ = 0;
  int gathDay_ = 0;
  int areaSno_ = 0;
  int partySno_ = 0;
  int groupSno_ = 0;
  int agentSno_ = 0;
  int dueFrom_ = 0;
  int dueTo_ = 0;
  int state_ = 0;
  int branchSno_ = 0;
};

#pragma once
// The second hand-held model screen: "&Start Process" checks the agent, connects, asks, then
// brings the machine's receipts into the loan books (erasing them from the machine only after
// that commit) and sends the machine a fresh set of masters for the chosen agent and selection;
// "&Check Connection" only tries the machine. While a run goes its buttons, choices and boxes
// are disabled and Esc and the window's close are ignored.
#include <QWidget>
#include <memory>
#include "selection_choices.h"

class QCheckBox;
class QFrame;
class QLabel;
namespace db {
class Recordset;
}
namespace vorn {
class CmdButton;
class Sel;
class Txt;
}  // namespace vorn

class frmLoanImpExpMachine1 : public QWidget, public exchange::SelectionChoices {
  Q_OBJECT

 public:
  enum Box { DateBox = 1, TypeBox, DayBox, AreaBox, AgentBox };

  frmLoanImpExpMachine1();
  ~frmLoanImpExpMachine1() override;

  int AgentSno() const { return agentSno_; }
  void setAgentSno(int value) { agentSno_ = value; }
  int GroupSno() const { return groupSno_; }
  void setGroupSno(int value) { groupSno_ = value; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::Sel* list() const { return sel_; }
  QCheckBox* importChoice() const { return chkImportRcpts_; }
  QCheckBox* exportChoice() const { return chkExportLoans_; }
  vorn::CmdButton* startButton() const { return cmdStart_; }
  vorn::CmdButton* connectButton() const { return cmdConnect_; }
  QLabel* statusLine() const { return status_; }
  bool isRunning() const { return running_; }

  // The agent test of the "&Gath By" box (index 5); every other index passes.
  bool CheckEntry(int index);
  bool ConnectMachine();
  void StartProcess();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetDefaultDate();
  void ShowAgentList();
  void agentKeyDown(int& keyCode, int shift);
  void agentDone(bool& valid);
  void keyDown(int& keyCode, int shift);
  void setRunning(bool running);
  void showStatus(const QString& text);

  int agentSno_ = 0;
  int groupSno_ = 0;
  bool running_ = false;
  vorn::Txt* txt_[6] = {};
  QFrame* frExport_ = nullptr;
  QFrame* frColnDay_ = nullptr;
  QCheckBox* chkImportRcpts_ = nullptr;
  QCheckBox* chkExportLoans_ = nullptr;
  vorn::CmdButton* cmdConnect_ = nullptr;
  vorn::CmdButton* cmdStart_ = nullptr;
  QLabel* status_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  std::unique_ptr<db::Recordset> agentRows_;
};

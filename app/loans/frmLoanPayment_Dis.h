#pragma once
// The loan register: the loans of a period as the selection asks (the server selects, the
// screen sorts, counts and totals), F4 or Enter to alter one, F7 the loan summary, F8 the
// party history, Refresh, Print, Delete, and the Option panel that sets the selection.
#include <memory>
#include "period_register.h"

class QFrame;
class QRadioButton;
namespace db {
class Recordset;
}
namespace vorn {
class Sel;
}

class frmLoanPayment_Dis : public PeriodRegisterScreen {
  Q_OBJECT

public:
  enum Button { OptionButton = 3, LoadButton = 4 };
  enum SelectionBox { EntryTypeBox = 2, LedTypeBox, LoanTypeBox, ColnDayBox, StatusBox, AreaBox, PartyBox,
                      GroupBox, AgentBox };

  explicit frmLoanPayment_Dis(QWidget* parent = nullptr);

  // Selection; 0 means all. Led Type and Loan Type also show their word.
  int LedType() const { return ledType_; }
  void setLedType(int value);
  int LoanType() const { return loanType_; }
  void setLoanType(int value);
  int EntryType() const { return entryType_; }
  void setEntryType(int value) { entryType_ = value; }
  int GathDay() const { return gathDay_; }
  void setGathDay(int value) { gathDay_ = value; }
  int Status() const { return status_; }
  void setStatus(int value) { status_ = value; }
  int AreaSno() const { return areaSno_; }
  void setAreaSno(int value) { areaSno_ = value; }
  int PartySno() const { return partySno_; }
  void setPartySno(int value) { partySno_ = value; }
  int GroupSno() const { return groupSno_; }
  void setGroupSno(int value) { groupSno_ = value; }
  int AgentSno() const { return agentSno_; }
  void setAgentSno(int value) { agentSno_ = value; }
  int CurRow() const { return curRow_; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  QFrame* optionPanel() const { return frOption_; }
  QFrame* colnDayPanel() const { return frColnDay_; }
  QRadioButton* order(int index) const { return opt_[index]; }
  vorn::CmdButton& button(int index) const { return index <= DeleteButton ? Cmd(index) : *extra_[index - 3]; }
  vorn::Sel* list() const { return sel_; }

  void loadList() override;

protected:
  void openRecord(int number) override;
  bool deleteNumbered(int number, db::RowVersions versions, QString& refusal) override;
  std::optional<ListedRowSource> listedRows() const override;
  QString printTitle() const override { return QStringLiteral("List of Loan Payment"); }
  void escapePressed() override;
  bool gridOwnsKey(int keyCode) const override;
  bool screenKey(int& keyCode, int shift) override;

private:
  void buildOptionPanel();
  void SetGridHeading();
  void ShowOptionWords();
  void onWordClick(int index);
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index, bool& valid);
  void showList(int index);
  void onGridKeyDown(int& keyCode);
  void fillTotals(const db::Recordset* loans);

  int ledType_ = 0;
  int loanType_ = 0;
  int entryType_ = 0;
  int gathDay_ = 0;
  int status_ = 0;
  int areaSno_ = 0;
  int partySno_ = 0;
  int groupSno_ = 0;
  int agentSno_ = 0;
  vorn::Txt* txt_[11] = {};
  QFrame* frOption_ = nullptr;
  QFrame* frColnDay_ = nullptr;
  QRadioButton* opt_[3] = {};
  vorn::CmdButton* extra_[2] = {};
  vorn::Sel* sel_ = nullptr;
  std::unique_ptr<db::Recordset> listRows_;
};

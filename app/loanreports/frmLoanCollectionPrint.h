#pragma once
// The collection sheet screen: the date, order, loan type, collection day, style, area and group
// of the sheet, and "&Start Print", which shows it in the print preview, to be printed from
// there. The style chosen is remembered.
#include <memory>
#include <QWidget>
#include "collection_sheet.h"

class QFrame;
namespace db {
class Recordset;
}
namespace vorn {
class CmdButton;
class Sel;
class Txt;
}

class frmLoanCollectionPrint : public QWidget {
  Q_OBJECT

public:
  enum Box { DateBox = 1, OrderBox, TypeBox, DayBox, StyleBox, AreaBox, GroupBox };

  frmLoanCollectionPrint();

  int LoanType() const { return loanType_; }
  void setLoanType(int value) { loanType_ = value; }
  int GathDay() const { return gathDay_; }
  void setGathDay(int value) { gathDay_ = value; }
  int AreaSno() const { return areaSno_; }
  void setAreaSno(int value) { areaSno_ = value; }
  int GroupSno() const { return groupSno_; }
  void setGroupSno(int value) { groupSno_ = value; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  QFrame* colnDayFrame() const { return frColnDay_; }
  vorn::CmdButton* startButton() const { return cmdStart_; }
  vorn::Sel* list() const { return sel_; }

  void StartPrint();

private:
  void SetDefaults();
  void FillDayBox();
  void PrintLoan(loanreports::SheetStyle style);
  void onTypeClick();
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index);
  void keyDown(int& keyCode, int shift);

  int loanType_ = 0;
  int gathDay_ = 0;
  int areaSno_ = 0;
  int groupSno_ = 0;
  vorn::Txt* txt_[8] = {};
  QFrame* frColnDay_ = nullptr;
  vorn::CmdButton* cmdStart_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  std::unique_ptr<db::Recordset> listRows_;
};

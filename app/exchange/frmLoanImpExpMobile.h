#pragma once
// The mobile screen: the as-on date, the order of the loans, the loan type, collection day and
// area of "ZavCol.xml", and "&Start Process", which writes the file the mobile collection
// application loads into the program folder.
#include <QWidget>
#include "selection_choices.h"

class QFrame;
namespace vorn {
class CmdButton;
class Sel;
class Txt;
}

class frmLoanImpExpMobile : public QWidget, public exchange::SelectionChoices {
  Q_OBJECT

public:
  enum Box { DateBox = 1, OrderBox, TypeBox, DayBox, AreaBox };

  frmLoanImpExpMobile();

  vorn::Txt* box(int index) const { return txt_[index]; }
  QFrame* colnDayFrame() const { return frColnDay_; }
  vorn::CmdButton* startButton() const { return cmdStart_; }
  vorn::Sel* list() const { return sel_; }

private:
  void start();

  vorn::Txt* txt_[AreaBox + 1] = {};
  QFrame* frColnDay_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  vorn::CmdButton* cmdStart_ = nullptr;
};

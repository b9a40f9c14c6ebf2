#pragma once
// The loan type, collection day and area an exchange screen's selection frame keeps, read and
// set through the screen itself. A screen derives from it beside QWidget and makes selection_ in
// its constructor.
#include "selection_frame.h"

namespace exchange {

class SelectionChoices {
public:
  int LoanType() const { return selection_->LoanType(); }
  void setLoanType(int value) { selection_->setLoanType(value); }
  int GathDay() const { return selection_->GathDay(); }
  void setGathDay(int value) { selection_->setGathDay(value); }
  int AreaSno() const { return selection_->AreaSno(); }
  void setAreaSno(int value) { selection_->setAreaSno(value); }

protected:
  SelectionFrame* selection_ = nullptr;
};

}  // namespace exchange

#pragma once
// The record-choice prompt: a name box with a pick list, and for loans and parties a number box
// for a loan serial or party ID; a choice opens the screen that serves the record in a new
// window and the prompt stays for the next choice.
#include <QWidget>

class QLabel;
struct RecordChoiceKind;
namespace vorn {
class Txt;
class Sel;
}

class frmAlter : public QWidget {
  Q_OBJECT

public:
  static constexpr int NameBox = 0;
  static constexpr int NumberBox = 1;

  explicit frmAlter(QWidget* parent = nullptr);

  int AlterType() const { return alterType_; }
  // Lays the prompt out for the kind and empties its boxes.
  void setAlterType(int value);
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::Sel* list() const { return sel_; }
  QLabel* title() const { return lbTitle_; }
  QLabel* nameLabel() const { return lbName_; }
  QLabel* numberLabel() const { return lbNumber_; }
  QWidget* numberRow() const { return frNo_; }

private:
  void buildUi();
  void showList();
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onValidate(int index, bool& cancel);
  void leaveName(bool& cancel);
  void leaveNumber(bool& cancel);

  int alterType_ = -1;
  int branchSno_ = 0;
  bool goingBack_ = false;
  QString chosenKey_;
  const RecordChoiceKind* kind_ = nullptr;
  vorn::Txt* txt_[2] = {};
  QLabel* lbTitle_ = nullptr;
  QLabel* lbName_ = nullptr;
  QLabel* lbNumber_ = nullptr;
  QWidget* frNo_ = nullptr;
  vorn::Sel* sel_ = nullptr;
};

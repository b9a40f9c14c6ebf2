#pragma once
// Branch entry: creates branches one after another from the menu, or alters one from the branch
// list. A new branch is stored with its accounts and loan series in one transaction.
#include <QWidget>
#include "row_version.h"

class QLabel;
namespace vorn {
class Txt;
class Sel;
class CmdButton;
}

class frmBranch_Cre : public QWidget {
  Q_OBJECT

public:
  // Boxes: 0 code, 1 name, 2 print name, 3 to 7 address, 8 phone, 9 ledger, 10 status.
  static constexpr int LedgerBox = 9;
  static constexpr int StatusBox = 10;

  explicit frmBranch_Cre(QWidget* parent = nullptr);

  int AlterSno() const { return alterSno_; }
  // 0 creates; any other number loads that branch (set again on the open window, it loads afresh).
  void setAlterSno(int value);
  bool DirectCreation() const { return directCreation_; }
  void setDirectCreation(bool value) { directCreation_ = value; }
  int Status() const { return status_; }
  void setStatus(int value) { status_ = value; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::Sel* list() const { return sel_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  QLabel* heading() const { return lbHeading_; }
  QLabel* mainLabel() const { return lbMain_; }
  bool IsMain() const { return isMain_; }

  // The check of a box; a refusal has been shown.
  bool CheckField(int index);
  // True when the branch was stored.
  bool SaveData();

private:
  void buildUi();
  void LoadBranch();
  void ClearForNext();
  void showMainMark(bool isMain);
  void ShowLedgerList();
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index, bool& valid);
  void onBoxGotFocus(int index);
  void onBoxLostFocus(int index);
  void onBoxClick(int index);

  int alterSno_ = 0;

  db::RowVersions loadedVersions_;  // of the branch under alteration, as its load read it
  bool directCreation_ = false;
  int status_ = 1;
  bool isMain_ = false;
  vorn::Txt* txt_[11] = {};
  QLabel* lbHeading_ = nullptr;
  QLabel* lbMain_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
  vorn::Sel* sel_ = nullptr;
};

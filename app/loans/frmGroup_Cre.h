#pragma once
// Group entry: creates borrower groups one after another from the menu, or alters one from the
// group list; opened from another screen's field, it hands the new group back.
#include <QWidget>
#include "row_version.h"

class QLabel;
namespace vorn {
class Txt;
class CmdButton;
}

class frmGroup_Cre : public QWidget {
  Q_OBJECT

public:
  // Boxes: 0 code (hidden), 1 name, 2 print name, 3 contact, 4 to 8 address, 9 phone, 10 status.
  static constexpr int CodeBox = 0;
  static constexpr int NameBox = 1;
  static constexpr int PrintNameBox = 2;
  static constexpr int ContactBox = 3;
  static constexpr int StatusBox = 10;

  explicit frmGroup_Cre(QWidget* parent = nullptr);

  int AlterSno() const { return alterSno_; }
  // 0 creates; any other number loads that group (set on the open window, it loads afresh; a
  // group that cannot be read closes the window).
  void setAlterSno(int value);
  bool DirectCreation() const { return directCreation_; }
  void setDirectCreation(bool value) { directCreation_ = value; }
  int Status() const { return status_; }
  void setStatus(int value) { status_ = value; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  QLabel* heading() const { return lbHeading_; }
  QLabel* mainLabel() const { return lbMain_; }

  bool CheckField(int index);
  // True when the group was stored.
  bool SaveData();

private:
  void buildUi();
  void LoadGroup();
  void showMainMark(bool isMain);
  void onBoxDone(int index, bool& valid);
  void onBoxGotFocus(int index);
  void onBoxLostFocus(int index);
  void onBoxClick(int index);

  int alterSno_ = 0;
  db::RowVersions loadedVersions_;  // of the group under alteration, as its load read it
  bool directCreation_ = false;
  int status_ = 1;
  bool isMain_ = false;
  vorn::Txt* txt_[11] = {};
  QLabel* lbHeading_ = nullptr;
  QLabel* lbMain_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
};

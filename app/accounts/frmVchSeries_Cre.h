#pragma once
// Voucher series entry: creates series one after another from the menu, or alters one from the
// series list. The series is numbered and printed as its boxes say, in the current branch.
#include <QWidget>
#include "row_version.h"

class QLabel;
namespace vorn {
class Txt;
class Sel;
class CmdButton;
}

class frmVchSeries_Cre : public QWidget {
  Q_OBJECT

public:
  static constexpr int TypeBox = 0;
  static constexpr int NameBox = 1;
  static constexpr int MethodBox = 2;
  static constexpr int DuplicatesBox = 3;
  static constexpr int StartBox = 4;
  static constexpr int CurrentBox = 5;
  static constexpr int PrefixBox = 6;
  static constexpr int SuffixBox = 7;
  static constexpr int WidthBox = 8;
  static constexpr int PrefillBox = 9;
  static constexpr int RestartBox = 10;
  static constexpr int SuspenseBox = 11;
  static constexpr int PrintBox = 12;
  static constexpr int HeadingBox = 13;
  static constexpr int CompanyAddressBox = 14;
  static constexpr int StyleBox = 15;
  static constexpr int GreetingBox = 16;
  static constexpr int CashBox = 17;
  static constexpr int BoxCount = 18;

  explicit frmVchSeries_Cre(QWidget* parent = nullptr);

  int AlterSno() const { return alterSno_; }
  // Set on an open screen, it sets the screen up afresh for that series (or for a new one).
  void setAlterSno(int value);
  bool DirectCreation() const { return directCreation_; }
  void setDirectCreation(bool value) { directCreation_ = value; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::Sel* list() const { return sel_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  QLabel* heading() const { return lbHeading_; }
  QWidget* numberFrame() const { return frStartNo_; }
  QWidget* prefillFrame() const { return frPrefill_; }

  bool CheckField(int index);
  // True when the series was stored.
  bool SaveSeries();

private:
  void buildUi();
  void setUp();
  void ClearEntry();
  void LoadSeries();
  void ApplyNumbering();
  void showList(int index);
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index, bool& valid);
  void takePick(int index);
  void onBoxLostFocus(int index);
  void onBoxGotFocus(int index);

  int alterSno_ = 0;

  db::RowVersions loadedVersions_;  // of the voucher series under alteration, as its load read it
  bool directCreation_ = false;
  bool activated_ = false;
  vorn::Txt* txt_[BoxCount] = {};
  QWidget* frStartNo_ = nullptr;
  QWidget* frPrefill_ = nullptr;
  QWidget* frStNo_ = nullptr;
  QWidget* frCuNo_ = nullptr;
  QWidget* frDuplicates_ = nullptr;
  QLabel* lbHeading_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
};

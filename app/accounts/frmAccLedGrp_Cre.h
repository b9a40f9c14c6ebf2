#pragma once
// Ledger group entry: creates groups one after another from the menu, alters one from the
// group list or OpenLedgerAlter, and creates one for the ledger entry's Under box, handing it
// back through gNewMasterName and gNewMasterSno.
#include <QWidget>
#include "row_version.h"

class QLabel;
namespace vorn {
class Txt;
class Sel;
class CmdButton;
}

class frmAccLedGrp_Cre : public QWidget {
  Q_OBJECT

public:
  static constexpr int NameBox = 0;
  static constexpr int AliasBox = 1;
  static constexpr int UnderBox = 2;
  static constexpr int NatureBox = 3;
  static constexpr int AffectBox = 4;
  static constexpr int AddressBox = 5;
  static constexpr int IndexBox = 6;

  explicit frmAccLedGrp_Cre(QWidget* parent = nullptr);

  int AlterSno() const { return alterSno_; }
  // 0 creates; a positive serial loads that group afresh, dropping whatever was typed (a group
  // that cannot be read closes the screen).
  void setAlterSno(int value);
  bool DirectCreation() const { return directCreation_; }
  void setDirectCreation(bool value) { directCreation_ = value; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::Sel* list() const { return sel_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  QLabel* heading() const { return lbHeading_; }
  QWidget* natureFrame() const { return frames_[0]; }
  QWidget* affectFrame() const { return frames_[1]; }
  QWidget* addressFrame() const { return frames_[2]; }
  QWidget* indexFrame() const { return frames_[3]; }

  bool CheckField(int index);
  // True when the group was stored.
  bool SaveData();

private:
  void buildUi();
  void clearEntry();
  void LoadGroup();
  void ArrangeFrames();
  void showList();
  void takeNature();
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index, bool& valid);
  void onBoxClick(int index);

  int alterSno_ = 0;

  db::RowVersions loadedVersions_;  // of the ledger group under alteration, as its load read it
  bool directCreation_ = false;
  int parentSno_ = 0;
  int nature_ = 0;
  bool parentAffect_ = false;
  bool standard_ = false;
  vorn::Txt* txt_[7] = {};
  QWidget* frames_[4] = {};
  QLabel* lbHint_ = nullptr;
  QLabel* lbHeading_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
};

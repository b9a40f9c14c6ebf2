#pragma once
// Party order within an area: the parties of one area, of every branch, in their collection
// order; the user types new positions and all of them are stored together.
#include <QWidget>

namespace vorn {
class Txt;
class Sel;
class EditGrid;
class CmdButton;
}

class frmLoanAreaIndex : public QWidget {
  Q_OBJECT

public:
  static constexpr int NewIndexCol = 7;

  explicit frmLoanAreaIndex(QWidget* parent = nullptr);

  int AreaSno() const { return areaSno_; }
  void setAreaSno(int value) { areaSno_ = value; }

  vorn::Txt* areaBox() const { return txtArea_; }
  vorn::Sel* list() const { return sel_; }
  vorn::EditGrid* grid() const { return grid_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }

  // True when the positions were stored (the screen then closes).
  bool SaveData();

private:
  void buildUi();
  void setUpGrid();
  void LoadGrid();
  void showList();
  void onAreaKeyDown(int& keyCode, int shift);
  void onAreaDone(bool& valid);
  void onCheckValid(bool& valid);

  int areaSno_ = 0;
  vorn::Txt* txtArea_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  vorn::EditGrid* grid_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
};

#pragma once
// The accounts options of the open company: thirteen Yes/No switches of gAccSetup. A save
// reloads the options, rebuilds the menus (which sets the book view back to Original Only),
// closes the screen and lists the vouchers that no longer fit.
#include <QWidget>

class QLabel;
namespace vorn {
class Txt;
class CmdButton;
}

class frmAccSetup : public QWidget {
  Q_OBJECT

public:
  static constexpr int SwitchCount = 13;
  static constexpr int InventoryBox = 9;
  static constexpr int SingleEntryBox = 10;

  explicit frmAccSetup(QWidget* parent = nullptr);

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }

  // True when the options were stored.
  bool SaveData();

private:
  void buildUi();
  void fillBoxes();

  bool activated_ = false;
  vorn::Txt* txt_[SwitchCount] = {};
  QLabel* labels_[SwitchCount] = {};
  vorn::CmdButton* cmdSave_ = nullptr;
};

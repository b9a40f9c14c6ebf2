#pragma once
// "Load Mobile Data": a small modal dialog with a path box, a "..." button and "&Load".
// LoadMobileData answers whether the user confirmed with "&Load" (True) or left with Esc
// (False); the path box and "..." carry nothing further, and no screen calls it yet.
#include <QDialog>

class QLabel;
class QPushButton;
namespace vorn {
class Txt;
class CmdButton;
}

class frmLoadMobileData : public QDialog {
  Q_OBJECT

public:
  frmLoadMobileData();

  // Shows the dialog modally; true after "&Load", false after Esc.
  bool LoadMobileData();
  // The dialog LoadMobileData is waiting on, if any.
  static frmLoadMobileData* current();
  void cancel();

  vorn::Txt* pathBox() const { return txt1_; }
  vorn::CmdButton* browseButton() const { return cmd_[0]; }
  vorn::CmdButton* loadButton() const { return cmd_[1]; }

private:
  void answer(bool load);

  QLabel* lbTitle_;
  vorn::Txt* txt1_;
  vorn::CmdButton* cmd_[2];
  bool answer_ = false;
};

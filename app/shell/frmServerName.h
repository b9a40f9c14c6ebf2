#pragma once
// The database server settings screen: names the server and how to log on; keeps the
// settings only when a connection test with them passes.
#include <QWidget>

class QLabel;
namespace vorn {
class Txt;
class CmdButton;
}

class frmServerName : public QWidget {
  Q_OBJECT

public:
  frmServerName();
  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::CmdButton* okButton() const { return cmd_; }
  QString helpText() const;

  // Tests and keeps the typed settings; closes the screen when they pass.
  void Ok();
  // The standard close question; Yes closes without keeping anything.
  void askToClose();

private:
  void choiceClicked(int index);
  void onKeyDown(int& keyCode, int shift);

  vorn::Txt* txt_[5] = {};
  vorn::CmdButton* cmd_ = nullptr;
  QLabel* lbHelp_ = nullptr;
};

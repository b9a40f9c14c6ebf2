#pragma once
// The frame every register screen shares: its grid, the count line and the Delete button; Enter
// on a row alters the record, Esc closes, F1-F12 go to the menu bar, and the list is filled on
// first showing and again whenever a save has raised gReloadLists.
#include <QWidget>

class QLabel;
namespace vorn {
class Msf;
class CmdButton;
}

class RegisterScreen : public QWidget {
  Q_OBJECT

public:
  vorn::Msf* grid() const { return msf_; }
  QLabel* countLabel() const { return lbCount_; }
  vorn::CmdButton* deleteButton() const { return cmd_; }

  virtual void LoadData() = 0;

protected:
  // The register opens at its design size in twips, in a child window with or without a frame.
  RegisterScreen(const QString& objectName, QWidget* parent, QSize designTwips, bool borderless);
  // Called once the derived screen exists: wires Enter to alterRecord and Delete to
  // deleteRecord, and the activation to LoadData.
  void wireActions();
  virtual void alterRecord() = 0;
  virtual void deleteRecord() = 0;

  vorn::Msf* msf_ = nullptr;
  QLabel* lbCount_ = nullptr;
  vorn::CmdButton* cmd_ = nullptr;
  int curRow_ = 1;

private:
  void activate();
  void onKeyDown(int& keyCode, int shift);

  bool filled_ = false;
};

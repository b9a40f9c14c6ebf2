#pragma once
// The database server settings screen: the program's own server on this computer, or an
// office server with its host, port, user, password and encryption, and optionally its
// streaming standby (host, port, and whether reports read from it). Test tries each server
// named and names each with what it answered, in plain words: reached as a primary or a
// standby, or why not. Save connects as the program's work does and keeps the settings only
// when a server takes saves, naming each server's reason when none does.
#include <QWidget>
#include "server_settings_apply.h"

class QFormLayout;
class QLabel;
namespace vorn {
class Txt;
class CmdButton;
}

class frmServerName : public QWidget {
  Q_OBJECT

public:
  // The boxes, in the order they are filled.
  enum Box {
    ServerKind, Host, Port, User, Password, Tls, CaFile, StandbyHost, StandbyPort, ReportsFromStandby, Programs,
    BoxCount
  };

  frmServerName();
  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::CmdButton* testButton() const { return cmdTest_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  vorn::CmdButton* browseButton() const { return cmdBrowse_; }
  QString helpText() const;

  // The settings as typed.
  ServerSettingsEntry typedSettings() const;
  // Tries the typed settings and says what each server answered.
  void Test();
  // Tests and keeps the typed settings; closes the screen when they pass.
  void Ok();
  // The standard close question; Yes closes without keeping anything.
  void askToClose();

private:
  void showRowsOfChoice();
  void chooseCaFile();
  void onKeyDown(int& keyCode, int shift);

  vorn::Txt* txt_[BoxCount] = {};
  vorn::CmdButton* cmdTest_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
  vorn::CmdButton* cmdBrowse_ = nullptr;
  QFormLayout* form_ = nullptr;
  QLabel* lbHelp_ = nullptr;
};

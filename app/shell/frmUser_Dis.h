#pragma once
// The user register: the company's users with their security type and status; Enter opens
// one in user entry, Delete removes one and shows the real reason when it cannot.
#include <QWidget>

class QLabel;
namespace vorn {
class Msf;
class CmdButton;
}

class frmUser_Dis : public QWidget {
  Q_OBJECT

public:
  explicit frmUser_Dis(QWidget* parent = nullptr);

  vorn::Msf* grid() const { return msf_; }
  QLabel* countLabel() const { return lbCount_; }
  vorn::CmdButton* deleteButton() const { return cmd_; }

  void LoadData();
  void AlterUser();
  void DeleteUser();

private:
  void activate();
  void onKeyDown(int& keyCode, int shift);

  vorn::Msf* msf_ = nullptr;
  QLabel* lbCount_ = nullptr;
  vorn::CmdButton* cmd_ = nullptr;
  int curRow_ = 1;
  bool activated_ = false;
};

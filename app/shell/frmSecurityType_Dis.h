#pragma once
// The security type register: the company's types with their level; Enter opens one in the
// security type entry, Delete removes one a user does not still hold.
#include <QWidget>

class QLabel;
namespace vorn {
class Msf;
class CmdButton;
}

class frmSecurityType_Dis : public QWidget {
  Q_OBJECT

public:
  explicit frmSecurityType_Dis(QWidget* parent = nullptr);

  vorn::Msf* grid() const { return msf_; }
  QLabel* countLabel() const { return lbCount_; }
  vorn::CmdButton* deleteButton() const { return cmd_; }

  void LoadData();
  void AlterType();
  void DeleteType();

private:
  void activate();
  void onKeyDown(int& keyCode, int shift);

  vorn::Msf* msf_ = nullptr;
  QLabel* lbCount_ = nullptr;
  vorn::CmdButton* cmd_ = nullptr;
  int curRow_ = 1;
  bool filled_ = false;
};

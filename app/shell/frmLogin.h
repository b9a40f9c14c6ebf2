#pragma once
// Logs a user into the open company and hands over to the branch choice.
#include <QDialog>

namespace vorn {
class Txt;
}

class frmLogin : public QDialog {
  Q_OBJECT

public:
  // Closes every screen, asks for a user when the company has a password, then runs the
  // branch choice. False only when the dialog was closed without a login. Each time the dialog
  // starts empty, at User Name.
  static bool LoadUser();
  // The dialog LoadUser is showing, if any (tests answer it through this).
  static frmLogin* current();

  bool Success() const { return success_; }
  vorn::Txt* box(int index) const { return txt_[index]; }
  // The checks of the two boxes; a failed one shows its message and answers false. The
  // password is tried by Enter in its box alone: moving between the boxes, by key or click, is
  // never a try.
  bool checkName();
  bool checkPassword();
  void cancel();

protected:
  void showEvent(QShowEvent* event) override;

private:
  frmLogin();
  void onKeyDown(int& keyCode, int shift);

  vorn::Txt* txt_[2] = {};
  bool success_ = false;
};

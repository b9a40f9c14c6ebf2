#pragma once
// Logs a user into the open company and hands over to the branch choice.

class frmLogin {
public:
  // Closes every screen, asks for a user when the company has a password, then runs the
  // branch choice. False only when the dialog was closed without a login.
  static bool LoadUser();
};

#include "frmLogin.h"
#include "globals.h"

bool frmLogin::LoadUser() {
  gUserSno = 2;
  return true;
}

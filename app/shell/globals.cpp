/*
 * Holds the storage for the program's shared values and drops some of the shared objects on
 * request.
 */
#include "globals.h"

basekit::ServerSettings gServerSettings;
bool gServerOk = false;

QString gDataPath;
QString gCnnStr;

AutoNew<clsGenCompany> gCompany;
AutoNew<clsGenSetup> gGenSetup;
AutoNew<clsAccSetup> gAccSetup;
AutoNew<clsLoanSetup> gLoanSetup;
AutoNew<clsMenu> gMenu;
AutoNew<clsBranch> gBranch;
std::shared_ptr<clsAppUser> gCurUser;
int gUserSno = 0;

int gAccountsType = 0;
bool gReloadLists = false;
QString gNewMasterName;
int gNewMasterSno = 0;
QString gMsfSettingsKey;
QString gEdSettingsKey;
bool gForceUpgrade = false;

// The branch and the loan setup are left alone. The user object itself lives on while another
// shared pointer holds it.
void releaseSharedObjects() {
  gCompany.reset();
  gAccSetup.reset();
  gGenSetup.reset();
  gCurUser.reset();
  gMenu.reset();
}

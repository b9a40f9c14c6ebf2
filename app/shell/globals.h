#pragma once
// The values every screen of the program shares while it runs. Strings start empty, numbers
// and flags at 0 and false, objects as nothing (the AutoNew ones are created on first use).
#include <memory>
#include <QString>
#include "auto_new.h"
#include "server_settings.h"

class clsGenCompany;
class clsGenSetup;
class clsAccSetup;
class clsLoanSetup;
class clsAppUser;
class clsBranch;
class clsMenu;

// Database server settings, read at start and replaced by the server settings screen. The
// password stays in the password file: connections name the file, not the password.
extern basekit::ServerSettings gServerSettings;
extern bool gServerOk;  // the stored settings passed the test at start

extern QString gDataPath;  // folder in which new databases are created
extern QString gCnnStr;    // connection string of the open company database

extern AutoNew<clsGenCompany> gCompany;  // YearFrom below 1: no company is open
extern AutoNew<clsGenSetup> gGenSetup;
extern AutoNew<clsAccSetup> gAccSetup;
extern AutoNew<clsLoanSetup> gLoanSetup;
extern AutoNew<clsMenu> gMenu;
extern AutoNew<clsBranch> gBranch;  // the branch chosen after login
// The logged-in user; login replaces it with a new object each time, a refused one clears it.
extern std::shared_ptr<clsAppUser> gCurUser;
extern int gUserSno;  // 0 before login; 1 "Vorn" and 2 "Admin" are built in

extern int gAccountsType;  // 0 All, 1 Original Only, 2 Suspense Only
extern bool gReloadLists;  // open lists and reports reload when next activated
// A master just created from another screen's field, handed back to that field.
extern QString gNewMasterName;
extern int gNewMasterSno;
extern QString gMsfSettingsKey;  // layout section of list grids for the open company
extern QString gEdSettingsKey;   // layout section of editable grids
extern bool gForceUpgrade;       // the next validation rebuilds even a current database

// What the quit command releases: the company, its settings, the user and the menu builder.
void releaseSharedObjects();

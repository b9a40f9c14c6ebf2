#pragma once
// Shell tests on the test server's register and company databases: the company tests' fixture
// (with its server-wide lock on the register) and the main window.
#include "WhenShown.h"
#include "company_fixture.h"

class ShellCompanyTest : public CompanyTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Stores company 7 of 2024 as company entry does, with this password (empty: none), and
  // opens it without a login.
  void openSeventh(const QString& password);
  // A user-level security type holding these rights; its number.
  int saveSecurityType(const QString& name, std::initializer_list<std::pair<const char*, bool>> rights);
  // A user of the open company; status 2 is inactive. Its number.
  int saveUser(const QString& name, const QString& password, int securityType, int status = 1);
  int saveBranch(const QString& code, const QString& name);
  // Allows the user these branches at login, as the branch allocation stores them.
  void allotBranches(int userSno, std::initializer_list<int> branches);
  // Closes every screen and lets the closed ones go.
  static void settle();
};

using testsupport::WhenShown;

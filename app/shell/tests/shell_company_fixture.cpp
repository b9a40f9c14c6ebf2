/*
 * Gives a test a company with nobody logged in, and afterwards clears the process-wide state that
 * would reach the next test. SetUp runs the base fixture first and then empties the user, branch
 * and setup globals; TearDown closes the screens, empties the globals and ends with the base. In
 * between, the helpers save users, types and branches, or switch to a second company.
 */
#include "shell_company_fixture.h"
#include <QCoreApplication>
#include <QEvent>
#include "ConnectionPool.h"
#include "Mdi.h"
#include "clsGenCompany.h"
#include "company_opening.h"
#include "globals.h"
#include "login_throttle.h"
#include "screen_fixture.h"
#include "screen_host.h"
#include "company_versions.h"

void ShellCompanyTest::SetUp() {
  CompanyTest::SetUp();
  // The throttle is shared by the process; a new one keeps earlier tests' logins from counting
  // here.
  LoginThrottle::shared() = LoginThrottle();
  Mdi::instance().show();
  gCurUser.reset();
  gBranch.reset();
  gGenSetup.reset();
  gAccSetup.reset();
  gLoanSetup.reset();
}

void ShellCompanyTest::TearDown() {
  // Screens go first, while the globals they may read are still set.
  settle();
  gUserSno = 0;
  gCurUser.reset();
  gBranch.reset();
  gGenSetup.reset();
  gAccSetup.reset();
  gLoanSetup.reset();
  gMsfSettingsKey.clear();
  gEdSettingsKey.clear();
  CompanyTest::TearDown();
}

void ShellCompanyTest::settle() {
  closeOtherScreens();
  QCoreApplication::processEvents();
  // processEvents may leave deleteLater objects waiting, so their deletion is sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ShellCompanyTest::openSeventh(const QString& password) {
  clsGenCompany& company = *gCompany;
  fillCompany(company, 7, 2024, QStringLiteral("Seventh Lenders"));
  if (!password.isEmpty()) company.setPassword(clsGenCompany::StoredPassword(password));
  ASSERT_TRUE(company.Save()) << company.SQLError().toStdString();
  // Emptied so that openCompany has to set the company and connection itself.
  gCompany.reset();
  gCnnStr.clear();
  ASSERT_TRUE(company::openCompany({7, QStringLiteral("Col_24_007"), company::MainVersion, false}, nullptr, nullptr,
                                   [] { return true; }));
}

int ShellCompanyTest::saveSecurityType(const QString& name,
                                       std::initializer_list<std::pair<const char*, bool>> rights) {
  QString error;
  const int number = saveSandboxSecurityType(name, rights, &error);
  EXPECT_GT(number, 0) << error.toStdString();
  return number;
}

int ShellCompanyTest::saveUser(const QString& name, const QString& password, int securityType,
                               int status) {
  QString error;
  const int number = saveSandboxUser(name, password, securityType, status, &error);
  EXPECT_GT(number, 0) << error.toStdString();
  return number;
}

// Adds rows to those the user already has; none are removed.
void ShellCompanyTest::allotBranches(int userSno, std::initializer_list<int> branches) {
  auto connection = db::ConnectionPool::instance().acquire(gCnnStr);
  for (int branch : branches)
    connection->execute(QStringLiteral("INSERT INTO GenUser_Branch (User_Sno, Branch_Sno) VALUES ($1, $2)"),
                        {db::Value::integer(userSno), db::Value::integer(branch)});
}

int ShellCompanyTest::saveBranch(const QString& code, const QString& name) {
  return saveSandboxBranch(code, name);
}

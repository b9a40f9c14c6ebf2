#include "shell_company_fixture.h"
#include <QCoreApplication>
#include <QEvent>
#include "Mdi.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "company_opening.h"
#include "globals.h"
#include "screen_fixture.h"
#include "screen_host.h"

void ShellCompanyTest::SetUp() {
  CompanyTest::SetUp();
  Mdi::instance().show();
  gCurUser.reset();
  gBranch.reset();
  gGenSetup.reset();
  gAccSetup.reset();
  gLoanSetup.reset();
}

void ShellCompanyTest::TearDown() {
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
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ShellCompanyTest::openSeventh(const QString& password) {
  clsGenCompany& company = *gCompany;
  fillCompany(company, 7, 2024, QStringLiteral("Seventh Lenders"));
  if (!password.isEmpty()) company.setPassword(clsGenCompany::StoredPassword(password));
  ASSERT_TRUE(company.Save()) << company.SQLError().toStdString();
  gCompany.reset();
  gCnnStr.clear();
  ASSERT_TRUE(company::openCompany({7, QStringLiteral("Col_24_007"), 2, false}, nullptr, nullptr,
                                   [] { return true; }));
}

int ShellCompanyTest::saveSecurityType(const QString& name,
                                       std::initializer_list<std::pair<const char*, bool>> rights) {
  clsSecurityType type;
  type.setSecName(name);
  type.setSecMName(clsUtility::KeyText(name));
  type.setAccessLevel(1);
  for (const auto& [key, allowed] : rights)
    type.Rights().Add(0, QString::fromLatin1(key), clsUtility::KeyText(QString::fromLatin1(key)), allowed);
  EXPECT_TRUE(type.Save(gCnnStr, 0)) << type.ErrorText().toStdString();
  return type.SecSno();
}

int ShellCompanyTest::saveUser(const QString& name, const QString& password, int securityType,
                               int status) {
  clsAppUser user;
  user.setUserName(name);
  user.setUserMName(clsUtility::KeyText(name));
  user.setPassword(password);
  user.setUserStatus(status);
  user.SecurityType().setSecSno(securityType);
  EXPECT_TRUE(user.Save(gCnnStr, 0)) << user.ErrorText().toStdString();
  return user.UserSno();
}

int ShellCompanyTest::saveBranch(const QString& code, const QString& name) {
  return saveSandboxBranch(code, name);
}

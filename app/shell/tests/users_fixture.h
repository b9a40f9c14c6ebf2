#pragma once
// A company database with the general part and its default rows (main branch, built-in
// users), opened as the program's company, with scripted prompts and a private error log.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include "GeneralSchemaDatabase.h"
#include "ScriptedPrompts.h"
#include "clsAppUser.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "globals.h"
#include "rights_tree.h"

namespace userstest {

class CompanyUsers : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = qgetenv("ZAVCOL_HOME");
    qputenv("ZAVCOL_HOME", home_.path().toUtf8());
    gCnnStr = database_.cnn();
    gReloadLists = false;
  }
  void TearDown() override {
    flushClosedScreens();
    gCnnStr.clear();
    gCompany.reset();
    gBranch.reset();
    gAccSetup.reset();
    gReloadLists = false;
    qputenv("ZAVCOL_HOME", previousHome_);
  }

  // Screens closed by the code go at the next turn of the event loop.
  static void flushClosedScreens() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // A type whose rights are its level's tree with the given keys refused.
  int saveType(const QString& name, int accessLevel, const QStringList& refused = {}) {
    RightsTree tree(accessLevel == 0);
    tree.checkAll();
    for (const QString& key : refused) tree.setChecked(tree.find(key), false);
    clsSecurityType type;
    type.setSecName(name);
    type.setSecMName(clsUtility::KeyText(name));
    type.setAccessLevel(accessLevel);
    tree.fillRights(type.Rights());
    EXPECT_TRUE(type.Save(gCnnStr, 0)) << type.ErrorText().toStdString();
    return type.SecSno();
  }
  int saveUser(const QString& name, int securityType, int status = 1) {
    clsAppUser user;
    user.setUserName(name);
    user.setUserMName(clsUtility::KeyText(name));
    user.setPassword(QStringLiteral("secret"));
    user.setUserStatus(status);
    user.SecurityType().setSecSno(securityType);
    EXPECT_TRUE(user.Save(gCnnStr, 0)) << user.ErrorText().toStdString();
    return user.UserSno();
  }

  QTemporaryDir home_;
  QByteArray previousHome_;
  schematest::GeneralSchemaDatabase database_{true};
  testsupport::ScopedPrompts prompts_;
};

}  // namespace userstest

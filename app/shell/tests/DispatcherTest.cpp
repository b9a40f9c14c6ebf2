/*
 * Drives MenuClick in the real main window and checks what it leaves behind: screens in the
 * workspace, the reload flag, the prompts shown and the shared global objects. Those globals and
 * the window outlive a single test, so tests close the screens they opened or reset what they
 * changed. Prompts are answered by a script, which lets the quit question be tested with both
 * answers.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "Mdi.h"
#include "MdiMen.h"
#include "frmLoanCollectionPrint.h"
#include "clsMenu.h"
#include "function_keys.h"
#include "ScriptedPrompts.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "frmServerName.h"
#include "clsAccSetup.h"
#include "clsAppUser.h"
#include "globals.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"

namespace {

void click(const char* part1, const char* part2 = "", const char* part3 = "") {
  QString second = QString::fromLatin1(part2);
  QString third = QString::fromLatin1(part3);
  MenuClick(QString::fromLatin1(part1), second, third);
}

// Counts every sub-window with that name, including a closed one still waiting for its deletion,
// so a test that expects a closed screen to be gone must deliver the deferred deletes first.
int openScreens(const QString& name) {
  int count = 0;
  for (QMdiSubWindow* sub : Mdi::instance().workspace()->subWindowList())
    if (sub->widget() && sub->widget()->objectName() == name) ++count;
  return count;
}

// Screens go into the main window's workspace once it exists.
class Dispatcher : public ::testing::Test {
protected:
  void SetUp() override { Mdi::instance(); }
};

TEST_F(Dispatcher, EveryCommandLowersReloadAndClosesCompanySelection) {
  auto* selection = new QWidget();
  selection->setObjectName(QStringLiteral("frmCompany_Sel"));
  showScreen(selection);
  ASSERT_EQ(openScreens(QStringLiteral("frmCompany_Sel")), 1);
  gReloadLists = true;
  // No such menu exists, so the lowered flag and the closed selection come from what MenuClick
  // does for a command whatever its name.
  click("mNoSuchMenu", "Item");
  EXPECT_FALSE(gReloadLists);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(openScreens(QStringLiteral("frmCompany_Sel")), 0);
}

TEST_F(Dispatcher, SharedScreensOpenOnce) {
  click("mComp", "Server");
  click("mComp", "Server");
  EXPECT_EQ(openScreens(QStringLiteral("frmServerName")), 1);
  closeScreen(openSharedScreen<frmServerName>());
}

TEST_F(Dispatcher, PeriodWithoutAnOpenCompanyDoesNothing) {
  gCompany.reset();
  testsupport::ScopedPrompts prompts;  // any prompt would fail the test
  click("Period");
  EXPECT_TRUE(prompts->shown().empty());
}

TEST_F(Dispatcher, QuitAnsweredNoKeepsTheSharedObjects) {
  gCompany->setName(QStringLiteral("Kept"));
  testsupport::ScopedPrompts prompts;
  prompts->expect(testsupport::PromptKind::Message, QStringLiteral("Do you want to quit ZavCol..?"), basekit::AnswerNo);
  click("mQuit");
  ASSERT_TRUE(gCompany);
  EXPECT_EQ(gCompany->Name(), QStringLiteral("Kept"));
  // Keeps the company named "Kept" from reaching later tests.
  gCompany.reset();
}

// The shared objects are used or filled before the quit, so the checks at the end don't pass
// merely because nothing was there.
TEST_F(Dispatcher, QuitAnsweredYesReleasesTheSharedObjectsAndEndsTheProgram) {
  gCompany->setName(QStringLiteral("Released"));
  *gGenSetup;
  *gAccSetup;
  gCurUser = std::make_shared<clsAppUser>();
  gMenu->AddMenu(MdiMen::instance().Men());
  testsupport::ScopedPrompts prompts;
  prompts->expect(testsupport::PromptKind::Message, QStringLiteral("Do you want to quit ZavCol..?"), basekit::AnswerYes);
  // Queued to run inside exec(), because a Qt quit request has no effect before the event loop is
  // running.
  QTimer::singleShot(0, [] { click("mQuit"); });
  EXPECT_EQ(QApplication::exec(), 0);  // the program's loop ends
  EXPECT_FALSE(gCompany);
  EXPECT_FALSE(gGenSetup);
  EXPECT_FALSE(gAccSetup);
  EXPECT_FALSE(gMenu);
  EXPECT_EQ(gCurUser, nullptr);
  // Nothing left pending means the quit question was really asked.
  EXPECT_TRUE(prompts->pending().isEmpty());
}

TEST_F(Dispatcher, FunctionKeysOfWindowsOutsideTheScreensReachTheMenuShortcuts) {
  gMenu->AddMenu(MdiMen::instance().Men());
  gMenu->LoadMenu(0, true);
  EXPECT_TRUE(basekit::handleFunctionKey(120, 0));  // F9: the collection print
  QCoreApplication::processEvents();  // the bar raises its commands queued
  EXPECT_NE(openSharedScreen<frmLoanCollectionPrint>(), nullptr);
  closeScreen(openSharedScreen<frmLoanCollectionPrint>());
  // Passes the same values as start-up, so the menus are not left as the true above loaded them.
  gMenu->LoadMenu(0, false);
}

}  // namespace

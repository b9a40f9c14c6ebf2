#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "Mdi.h"
#include "ScriptedPrompts.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "frmServerName.h"
#include "globals.h"
#include "screen_host.h"

namespace {

void click(const char* part1, const char* part2 = "", const char* part3 = "") {
  QString second = QString::fromLatin1(part2);
  QString third = QString::fromLatin1(part3);
  MenuClick(QString::fromLatin1(part1), second, third);
}

int openScreens(const QString& name) {
  int count = 0;
  for (QMdiSubWindow* sub : Mdi::instance().workspace()->subWindowList())
    if (sub->widget() && sub->widget()->objectName() == name) ++count;
  return count;
}

TEST(Dispatcher, EveryCommandLowersReloadAndClosesCompanySelection) {
  auto* selection = new QWidget();
  selection->setObjectName(QStringLiteral("frmCompany_Sel"));
  showScreen(selection);
  ASSERT_EQ(openScreens(QStringLiteral("frmCompany_Sel")), 1);
  gReloadLists = true;
  click("mNoSuchMenu", "Item");
  EXPECT_FALSE(gReloadLists);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(openScreens(QStringLiteral("frmCompany_Sel")), 0);
}

TEST(Dispatcher, SharedScreensOpenOnce) {
  click("mComp", "Server");
  click("mComp", "Server");
  EXPECT_EQ(openScreens(QStringLiteral("frmServerName")), 1);
  closeScreen(openSharedScreen<frmServerName>());
}

TEST(Dispatcher, PeriodWithoutAnOpenCompanyDoesNothing) {
  gCompany.reset();
  testsupport::ScopedPrompts prompts;  // any prompt would fail the test
  click("Period");
  EXPECT_TRUE(prompts->shown().empty());
}

TEST(Dispatcher, QuitAnsweredNoKeepsTheSharedObjects) {
  gCompany->setName(QStringLiteral("Kept"));
  testsupport::ScopedPrompts prompts;
  prompts->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerNo);
  click("mQuit");
  ASSERT_TRUE(gCompany);
  EXPECT_EQ(gCompany->Name(), QStringLiteral("Kept"));
  gCompany.reset();
}

TEST(Dispatcher, CommandsWithoutTheirScreenYetSayso) {
  testsupport::ScopedPrompts prompts;
  prompts->expect(testsupport::PromptKind::Message, QStringLiteral("not available"), basekit::AnswerOk);
  click("mRep", "Daybook");
  EXPECT_TRUE(prompts->pending().isEmpty());
}

}  // namespace

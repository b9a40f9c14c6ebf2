#include <gtest/gtest.h>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include "Mdi.h"
#include "ScriptedPrompts.h"
#include "Txt.h"
#include "clsDbServer.h"
#include "frmServerName.h"
#include "globals.h"
#include "screen_host.h"
#include "server_settings_apply.h"
#include "startup.h"

namespace {

TEST(ServerSettings, AFailingTestStoresNothing) {
  clsDbServer& server = clsDbServer::shared();
  server.setServerName(QStringLiteral("kept-host"));
  gServerName = QStringLiteral("kept-global");
  EXPECT_FALSE(keepServerSettings({QStringLiteral("   "), false, QStringLiteral("pw"), false, {}}));
  EXPECT_EQ(server.ServerName(), QStringLiteral("kept-host"));
  EXPECT_EQ(gServerName, QStringLiteral("kept-global"));
}

TEST(ServerSettings, ScreenHidesPasswordAndProviderBoxesByTheChoices) {
  clsDbServer& server = clsDbServer::shared();
  server.setNtAuthentication(true);
  server.setLoginPassword(QStringLiteral("secret"));
  server.setUseSqlExpress(false);
  auto& screen = sharedScreen<frmServerName>();
  showScreen(&screen);
  EXPECT_TRUE(screen.box(2)->isHidden());
  EXPECT_EQ(screen.box(2)->text(), server.LoginPassword());  // hidden, still passed to the test
  EXPECT_TRUE(screen.box(4)->isHidden());

  screen.box(1)->setText(QStringLiteral("No"));
  emit screen.box(1)->TxtClick(1);
  EXPECT_FALSE(screen.box(2)->isHidden());
  screen.box(1)->setText(QStringLiteral("Yes"));
  emit screen.box(1)->TxtClick(1);
  EXPECT_TRUE(screen.box(2)->isHidden());
  EXPECT_TRUE(screen.box(2)->text().isEmpty());

  testsupport::ScopedPrompts prompts;
  prompts->expect(testsupport::PromptKind::Message, QStringLiteral("Invalid Server Details.."),
                  basekit::AnswerOk);
  screen.box(0)->setText(QString());
  screen.Ok();
  EXPECT_NE(openSharedScreen<frmServerName>(), nullptr);  // stays open
  prompts->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerNo);
  screen.askToClose();
  EXPECT_NE(openSharedScreen<frmServerName>(), nullptr);
  closeScreen(&screen);
}

TEST(ServerSettings, AFreshInstallationProposesTheProgramsOwnServer) {
  QTemporaryDir freshHome;  // nothing stored yet
  qputenv("ZAVCOL_HOME", freshHome.path().toUtf8());
  auto& screen = sharedScreen<frmServerName>();
  showScreen(&screen);
  EXPECT_EQ(screen.box(0)->text(), clsDbServer::LocalServerName());
  EXPECT_EQ(screen.box(1)->text(), QStringLiteral("Yes"));
  EXPECT_TRUE(screen.box(2)->isHidden());
  EXPECT_EQ(screen.box(3)->text(), QStringLiteral("Yes"));
  EXPECT_FALSE(screen.box(4)->isHidden());

  screen.box(4)->setText(QStringLiteral("/usr/lib/postgresql/15/bin"));
  screen.box(3)->setText(QStringLiteral("No"));
  emit screen.box(3)->TxtClick(3);
  EXPECT_TRUE(screen.box(4)->isHidden());
  EXPECT_TRUE(screen.box(4)->text().isEmpty());
  screen.box(3)->setText(QStringLiteral("Yes"));
  emit screen.box(3)->TxtClick(3);
  EXPECT_FALSE(screen.box(4)->isHidden());
  EXPECT_TRUE(screen.box(4)->text().isEmpty());

  // The help line shows the tip of the box in focus, and nothing once it is left.
  emit screen.box(4)->GotFocus(4);
  EXPECT_EQ(screen.helpText(), screen.box(4)->ToolTipText());
  EXPECT_FALSE(screen.helpText().isEmpty());
  emit screen.box(4)->LostFocus(4);
  EXPECT_TRUE(screen.helpText().isEmpty());
  emit screen.box(0)->GotFocus(0);
  EXPECT_TRUE(screen.helpText().isEmpty());  // no tip of its own

  closeScreen(&screen);
  qunsetenv("ZAVCOL_HOME");
}

TEST(StartUp, SettingsThatFailedOpenTheServerSettingsScreen) {
  gServerOk = false;
  EXPECT_EQ(openFirstScreen(), StartScreen::ServerSettings);
  ASSERT_NE(openSharedScreen<frmServerName>(), nullptr);
  closeScreen(openSharedScreen<frmServerName>());
}

}  // namespace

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

TEST(StartUp, SettingsThatFailedOpenTheServerSettingsScreen) {
  gServerOk = false;
  EXPECT_EQ(openFirstScreen(), StartScreen::ServerSettings);
  ASSERT_NE(openSharedScreen<frmServerName>(), nullptr);
  closeScreen(openSharedScreen<frmServerName>());
}

}  // namespace

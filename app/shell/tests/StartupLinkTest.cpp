// Start-up and the server settings over a branch desk's link, counted by the link relay: the
// start to the company list and the opening of a company take a few round trips besides their
// connections' set-up, the settings' Test and Save one connection attempt each, and nothing
// asks for a database that does not exist yet.
#include <QApplication>
#include <QTest>
#include "ConnectionPool.h"
#include "Mdi.h"
#include "clsDbServer.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "company_opening.h"
#include "frmCompany_Cre.h"
#include "frmCompany_Sel.h"
#include "frmServerName.h"
#include "globals.h"
#include "key_driver.h"
#include "link_relay.h"
#include "screen_host.h"
#include "shell_company_fixture.h"
#include "startup.h"
#include "TestDatabase.h"
#include "Txt.h"

namespace {

using testsupport::LinkRelay;
using testsupport::PromptKind;

class StartupLink : public ShellCompanyTest {
protected:
  // The desk's settings name the relay: every connection of the program goes over the link.
  void settingsOverTheLink() {
    clsDbServer::shared().setServerName(QStringLiteral("127.0.0.1:%1").arg(relay_.port()));
    gServerSettings = clsDbServer::shared().Settings();
  }
  // What the relay counted of the work, with every flight it sent answered.
  LinkRelay::Counts counted(const std::function<void()>& work) {
    relay_.resetCounts();
    work();
    relay_.settle();
    return relay_.counts();
  }

  LinkRelay relay_{testsupport::serverConnectionString()};
};

}  // namespace

TEST_F(StartupLink, TheStartToTheCompanyListAndTheOpeningOfACompanyTakeAFewRoundTrips) {
  openSeventh(QString());
  company::closeOpenCompany();
  settle();
  db::ConnectionPool::instance().clear();
  settingsOverTheLink();
  relay_.setRoundTripDelay(80);  // a branch desk's link: what is sent together stays together

  LinkRelay::Counts counts = counted([] { EXPECT_EQ(Main(), StartScreen::CompanySelection); });
  EXPECT_LE(counts.roundTrips, 4);
  EXPECT_LE(counts.connections, 2);  // the server's maintenance database and the register
  EXPECT_EQ(counts.refused, 0);
  frmCompany_Sel* selection = openSharedScreen<frmCompany_Sel>();
  ASSERT_NE(selection, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Mdi::instance()));
  ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(selection->companyBox()));

  counts = counted([] { testsupport::typeKeys(QStringLiteral("Seventh{Enter}")); });
  EXPECT_TRUE(gCnnStr.contains(QStringLiteral("Col_24_007"), Qt::CaseInsensitive)) << gCnnStr.toStdString();
  EXPECT_LE(counts.roundTrips, 6);
  EXPECT_EQ(counts.connections, 1);  // the company's: the register's and the server's are kept
  EXPECT_EQ(counts.refused, 0);
}

TEST_F(StartupLink, TheSettingsTestAndSaveMakeOneConnectionAttemptEachAndAskForNoDatabaseNotThereYet) {
  clsDbServer::shared().setServerName(QString());  // a fresh desk: no server chosen, no register yet
  gServerOk = false;
  Mdi& main = Mdi::instance();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  prompts->expect(PromptKind::Message, QStringLiteral("No database server is chosen"), basekit::AnswerOk);
  QString second = QStringLiteral("Sel");
  QString third;
  MenuClick(QStringLiteral("mComp"), second, third);
  testsupport::letLoopRun();
  ASSERT_NE(openSharedScreen<frmServerName>(), nullptr);
  // The office server on the relay's port, down to the user box.
  testsupport::typeKeys(QStringLiteral("O{Enter}{Ctrl+A}127.0.0.1{Enter}{Ctrl+A}%1{Enter}").arg(relay_.port()));

  prompts->expect(PromptKind::Message, QStringLiteral("These settings work.."), basekit::AnswerOk);
  LinkRelay::Counts counts = counted([] { testsupport::typeKeys(QStringLiteral("{Alt+T}")); });
  EXPECT_TRUE(prompts->pending().isEmpty());
  EXPECT_EQ(counts.connections, 1);
  EXPECT_EQ(counts.refused, 0);

  // User, password, TLS and the standby's boxes on to Save: the screen closes and, with no
  // register yet, company entry opens.
  counts = counted([] { testsupport::typeKeys(QStringLiteral("{Enter*6}")); });
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr);
  const frmCompany_Cre* entry = openSharedScreen<frmCompany_Cre>();
  ASSERT_NE(entry, nullptr);
  EXPECT_LE(counts.connections, 1);
  EXPECT_EQ(counts.refused, 0) << "a connection asked for a database that does not exist";
  EXPECT_EQ(entry->box(0)->text(), QStringLiteral("1")) << "the first company's number";
  // The boxes are held to the columns the register will be made with: the name holds letters
  // (its box's own 40, within the column's 80), the sales-tax prefix 20 code points.
  EXPECT_TRUE(entry->box(1)->ColumnHoldsLetters());
  EXPECT_EQ(entry->box(1)->MaxLength(), 40);
  EXPECT_EQ(entry->box(13)->ColumnLength(), 20);
  EXPECT_TRUE(prompts->unexpected().isEmpty()) << prompts->unexpected().join(u'\n').toStdString();
}

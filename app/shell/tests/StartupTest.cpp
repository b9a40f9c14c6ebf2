// The start of the program against the test server: which screen the stored settings lead to,
// and what start-up clears on the way.
#include <sys/stat.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "Mdi.h"
#include "key_driver.h"
#include "MdiMen.h"
#include "Men.h"
#include "clsDbServer.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "clsMainDataBase.h"
#include "company_versions.h"
#include "frmCompany_Cre.h"
#include "frmCompany_Sel.h"
#include "Txt.h"
#include "clsMenu.h"
#include "command_dispatcher.h"
#include "frmServerName.h"
#include "globals.h"
#include "password_file.h"
#include "program_folder.h"
#include "screen_host.h"
#include "shell_company_fixture.h"
#include "server_settings.h"
#include "startup.h"

namespace {

// Each start-up test prepares the stored settings and the company register, calls Main(), and
// checks the StartScreen it returns against the screen that is really open. No stored settings
// lead to the server settings, a working server without a register to company entry, and one with
// a register to company selection. The settings screen tests reuse the same fixture and show that
// a Save updates the server object and gServerSettings together, or neither when it is refused.
// These objects, the menus and the screens are shared, so tests put a wrong value in them first to
// see whether it is replaced or kept.
bool menuOn(const char* key) { return MdiMen::instance().Men().GetEnabled(QString::fromLatin1(key)); }

// The settings that come with ShellCompanyTest reach a working server, so Main() connects unless a
// test takes them away, for instance by pointing ZAVCOL_HOME at an empty folder.
class StartUp : public ShellCompanyTest {
protected:
  // Start-up always leaves the menus off but for the Company menu and Quit.
  static void expectMenusBeforeAnyCompany() {
    // mComp_Alt belongs with the menus that are off, although the other mComp_ keys checked below
    // stay on.
    for (const char* key : {"mEntry", "mMas", "mRep", "mFea", "mComp_Alt"}) EXPECT_FALSE(menuOn(key)) << key;
    for (const char* key : {"mComp_Sel", "mComp_Cre", "mComp_Backup", "mComp_Restore", "mComp_Server", "mQuit"})
      EXPECT_TRUE(menuOn(key)) << key;
  }
  // A person types at once, without a click: the main window is the active one and the first
  // screen's first box holds the focus.
  static void expectKeysGoTo(const QWidget* box) {
    // Screens may still be opening or taking the focus through queued events, so the loop runs
    // before the focus is read.
    testsupport::letLoopRun();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Mdi::instance(), 2000));
    EXPECT_EQ(QApplication::focusWidget(), box);
  }
  // Creates the register as ZavCol and reaches it as zavcol, then adds one company. The row
  // carries the program's own company::MainVersion, so it counts as current.
  void makeRegister() {
    ASSERT_TRUE(clsMainDataBase().Create(QStringLiteral("ZavCol"), false));
    query(QStringLiteral("zavcol"),
          "INSERT INTO Company (c_No, c_Name, c_mName, c_From, c_To, c_File, c_MainVersion) "
          "VALUES (3, 'Third', 'THIRD', 45383, 45747, 'Col_24_003', " + QString::number(company::MainVersion) + ")");
  }
};

TEST_F(StartUp, WithoutStoredSettingsTheServerSettingsScreenOpens) {
  QTemporaryDir freshHome;  // a machine that never stored any setting
  // Has to be set before Main(), which reads the stored settings from this folder.
  qputenv("ZAVCOL_HOME", freshHome.path().toUtf8());
  // A leftover that Main() must overwrite. Without it, the check for an empty name below would
  // prove little.
  gServerSettings.serverName = QStringLiteral("left over");
  EXPECT_EQ(Main(), StartScreen::ServerSettings);
  EXPECT_FALSE(gServerOk);
  EXPECT_TRUE(gServerSettings.serverName.isEmpty());  // the globals hold what the store holds
  ASSERT_NE(openSharedScreen<frmServerName>(), nullptr);
  EXPECT_EQ(openSharedScreen<frmCompany_Sel>(), nullptr);
  EXPECT_EQ(openSharedScreen<frmCompany_Cre>(), nullptr);
  expectMenusBeforeAnyCompany();
  expectKeysGoTo(openSharedScreen<frmServerName>()->box(0));
}

TEST_F(StartUp, WorkingSettingsWithoutARegisterOpenCompanyEntry) {
  // The server answers but holds no ZavCol database yet, so there is no company to choose from.
  EXPECT_EQ(Main(), StartScreen::CompanyEntry);
  EXPECT_TRUE(gServerOk);
  EXPECT_EQ(gServerSettings.serverName, clsDbServer::shared().ServerName());
  EXPECT_TRUE(gServerSettings.userName.isEmpty());
  ASSERT_NE(openSharedScreen<frmCompany_Cre>(), nullptr);
  EXPECT_EQ(openSharedScreen<frmCompany_Cre>()->AlterSno(), 0);
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr);
  expectMenusBeforeAnyCompany();
  expectKeysGoTo(openSharedScreen<frmCompany_Cre>()->box(0));
}

TEST_F(StartUp, AServerPasswordAnEarlierVersionKeptShiftedInTheSettingsMovesToThePasswordFile) {
  // What an earlier version left in settings.ini beside working settings.
  ASSERT_TRUE(clsSettings::SaveValue(QStringLiteral("ZavCol"), QStringLiteral("DbServer"), QStringLiteral("LoginPassword"),
                                     clsUtility::EncodePassword(QStringLiteral("Old pass: 7"))));
  // The password is moved inside Main() and does not change where the start leads: with no
  // register it is still company entry.
  EXPECT_EQ(Main(), StartScreen::CompanyEntry);
  EXPECT_TRUE(gServerOk);

  QFile settings(basekit::programFolder() + QStringLiteral("/settings.ini"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  // The whole file is searched for both the key and the encoded value, so a copy left under
  // another key would be found too.
  const QByteArray kept = settings.readAll();
  EXPECT_FALSE(kept.contains("LoginPassword"));
  EXPECT_FALSE(kept.contains(clsUtility::EncodePassword(QStringLiteral("Old pass: 7")).toUtf8()));
  // An emptied file would pass both checks above, so this makes sure the other settings survived.
  EXPECT_FALSE(kept.isEmpty());
  // Stored encoded, read back as plain "Old pass: 7": the move also undoes the encoding.
  EXPECT_EQ(clsDbServer::shared().LoginPassword(), QStringLiteral("Old pass: 7"));
  struct stat info {};
  // stat() succeeds only if the file exists, so this also proves that the password file was made.
  ASSERT_EQ(::stat(QFile::encodeName(basekit::passwordFilePath()).constData(), &info), 0);
  // The mask drops the file type bits. 0600 leaves reading and writing to the owner and nothing to
  // group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(StartUp, WorkingSettingsWithARegisterOpenCompanySelectionAndDropItsUpgradeCopy) {
  makeRegister();
  // The upgrade copy is a schema inside the register's database, not a database of its own.
  exec(QStringLiteral("zavcol"), "CREATE SCHEMA zav_upt; CREATE TABLE zav_upt.Company (c_No integer)");
  // Shows that DatabaseExists() finds the schema under the name ZavCol_Upt. Only then does the
  // false after Main() mean that it was dropped.
  ASSERT_TRUE(clsDbServer::shared().DatabaseExists(QStringLiteral("ZavCol_Upt")));

  EXPECT_EQ(Main(), StartScreen::CompanySelection);
  EXPECT_FALSE(clsDbServer::shared().DatabaseExists(QStringLiteral("ZavCol_Upt")));
  // Dropping the copy must leave the database around it, which is the register itself.
  EXPECT_TRUE(databaseExists(QStringLiteral("zavcol")));
  ASSERT_NE(openSharedScreen<frmCompany_Sel>(), nullptr);
  EXPECT_EQ(openSharedScreen<frmCompany_Cre>(), nullptr);
  expectMenusBeforeAnyCompany();
  expectKeysGoTo(openSharedScreen<frmCompany_Sel>()->companyBox());
}

TEST_F(StartUp, ARegisterWithoutCompaniesGivesWayToCompanyEntryWithoutWaitingForTheFocus) {
  ASSERT_TRUE(clsMainDataBase().Create(QStringLiteral("ZavCol"), false));
  // Main() goes by the register being there and still answers CompanySelection. The change to
  // company entry comes only once the event loop runs, so the screens are checked after that.
  EXPECT_EQ(Main(), StartScreen::CompanySelection);
  testsupport::letLoopRun();
  EXPECT_EQ(openSharedScreen<frmCompany_Sel>(), nullptr);
  ASSERT_NE(openSharedScreen<frmCompany_Cre>(), nullptr);
  EXPECT_EQ(openSharedScreen<frmCompany_Cre>()->AlterSno(), 0);
}

// The settings screen on the working test server: Save keeps what the boxes hold.
class ServerSettingsScreen : public StartUp {};

TEST_F(ServerSettingsScreen, APassingSaveStoresTheBoxesReadsThemBackAndSwitchesTheMenusOff) {
  clsDbServer& server = clsDbServer::shared();
  const QString working = server.ServerName();
  gMenu->AddMenu(MdiMen::instance().Men());
  // Turns the menus on first, so that finding them off after the Save means that the Save did it.
  gMenu->LoadMenu(0, true);  // as with a company open
  auto& screen = sharedScreen<frmServerName>();
  showScreen(&screen);
  ASSERT_EQ(screen.typedSettings().server.serverName, working);
  // The boxes were filled before this change. Only a Save that writes from the boxes brings the
  // working name back here and in gServerSettings, which gets a different wrong value.
  server.setServerName(QStringLiteral("elsewhere"));  // changed behind the open screen
  gServerSettings.serverName = QStringLiteral("stale");

  // Calls the Save directly, without going through the keys. The boxes hold the working server, so
  // its test passes.
  screen.Ok();
  EXPECT_EQ(server.ServerName(), working);
  EXPECT_TRUE(server.UserName().isEmpty());
  EXPECT_FALSE(server.UseSqlExpress());
  EXPECT_EQ(gServerSettings.serverName, working);
  EXPECT_TRUE(gServerSettings.userName.isEmpty());
  EXPECT_FALSE(gServerSettings.useSqlExpress);
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr);
  expectMenusBeforeAnyCompany();
}

TEST_F(ServerSettingsScreen, ARefusedUserIsSaidKeepsTheScreenAndStoresNothing) {
  clsDbServer& server = clsDbServer::shared();
  const QString working = server.ServerName();
  Mdi& main = Mdi::instance();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  auto& screen = sharedScreen<frmServerName>();
  showScreen(&screen);
  testsupport::letLoopRun();
  // Differs from the server's own name, so the last two checks show separately that neither place
  // was written.
  gServerSettings.serverName = QStringLiteral("kept");
  // The role typed below, in quotes, is what the message must contain, so a general failure text
  // that leaves out the name would not do.
  prompts->expect(testsupport::PromptKind::Message, QStringLiteral("\"zavcol_no_such_role\""), basekit::AnswerOk);
  // Down to the user, typed over with the password, then on through TLS and the standby's boxes
  // to Save.
  testsupport::typeKeys("{Enter*3}{Ctrl+A}zavcol_no_such_role{Enter}{Ctrl+A}not-the-password{Enter*5}");
  EXPECT_TRUE(prompts->pending().isEmpty());
  // After a refusal the focus goes back to the first box, ready for the settings to be corrected.
  EXPECT_EQ(QApplication::focusWidget(), screen.box(frmServerName::ServerKind));
  EXPECT_NE(openSharedScreen<frmServerName>(), nullptr);
  EXPECT_TRUE(server.UserName().isEmpty());
  EXPECT_TRUE(server.LoginPassword().isEmpty());
  EXPECT_EQ(server.ServerName(), working);
  EXPECT_EQ(gServerSettings.serverName, QStringLiteral("kept"));
}

TEST_F(ServerSettingsScreen, ACompanyAskedForWithNoServerChosenLeadsThroughTheSettingsToTheCompany) {
  clsDbServer& server = clsDbServer::shared();
  // Taken before the name is cleared on the next line, since host and port are typed in again
  // later.
  const basekit::ServerAddress working = basekit::serverAddressOf(server.ServerName());
  server.setServerName(QString());  // as after Esc on a fresh desk's settings screen
  gServerOk = false;
  Mdi& main = Mdi::instance();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  prompts->expect(testsupport::PromptKind::Message, QStringLiteral("No database server is chosen"), basekit::AnswerOk);
  QString second = QStringLiteral("Sel");
  QString third;
  MenuClick(QStringLiteral("mComp"), second, third);
  testsupport::letLoopRun();
  EXPECT_TRUE(prompts->pending().isEmpty());
  frmServerName* screen = openSharedScreen<frmServerName>();
  ASSERT_NE(screen, nullptr);
  // The key counts below start from the server kind, so the test stops if the focus is elsewhere.
  ASSERT_EQ(QApplication::focusWidget(), screen->box(frmServerName::ServerKind));

  // The office server typed in, Enter on through user, password, TLS and the standby's boxes to
  // Save.
  const QString port = working.port.isEmpty() ? QStringLiteral("5432") : working.port;
  // From the port, seven Enters pass user, password, TLS, the standby's host and port, and
  // reports, and the seventh reaches Save. The CA row is hidden and takes none.
  testsupport::typeKeys("O{Enter}{Ctrl+A}" + working.host + "{Enter}{Ctrl+A}" + port + "{Enter*7}");
  testsupport::letLoopRun();
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr);
  EXPECT_TRUE(gServerOk);
  // The command asked for company selection, but with no register the way ends in company entry,
  // as it does at start-up.
  EXPECT_NE(openSharedScreen<frmCompany_Cre>(), nullptr) << "no register yet: company entry";
}

TEST_F(ServerSettingsScreen, EnterOnceTooOftenAfterSaveDoesNoHarm) {
  const QString working = clsDbServer::shared().ServerName();
  Mdi& main = Mdi::instance();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  showScreen(&sharedScreen<frmServerName>());
  testsupport::letLoopRun();
  // Server, host, port, user, password, TLS and the standby's three, Enter on to Save, then once
  // more.
  testsupport::typeKeys("{Enter*9}{Enter}");
  // The ninth Enter saves and closes the screen, so the tenth arrives when there is no settings
  // screen left to take it.
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr);
  EXPECT_EQ(clsDbServer::shared().ServerName(), working);
  EXPECT_EQ(gServerSettings.serverName, working);
  // Neither the Save nor the extra Enter may raise a message.
  EXPECT_TRUE(prompts->shown().empty());
}

}  // namespace

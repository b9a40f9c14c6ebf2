// The server settings screen without a server that answers: what it shows for each choice,
// what it keeps when the test fails, and that leaving it makes no server of its own.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QTemporaryDir>
#include <QTest>
#include "CmdButton.h"
#include "Mdi.h"
#include "ScriptedPrompts.h"
#include "Txt.h"
#include "clsDbServer.h"
#include "command_dispatcher.h"
#include "frmCompany_Cre.h"
#include "frmCompany_Sel.h"
#include "frmServerName.h"
#include "globals.h"
#include "key_driver.h"
#include "password_file.h"
#include "screen_host.h"
#include "server_settings.h"
#include "server_settings_apply.h"
#include "server_screen_fixture.h"
#include "startup.h"

namespace {

using Box = frmServerName::Box;
using testsupport::PromptKind;

// These tests work the server settings screen by keys, focus and scripted answers, and then
// compare its boxes with the shared clsDbServer, the global gServerSettings and the files on disk.
// Stored values are set on the shared server before openScreen(), because the boxes are checked
// against them as soon as it opens. typedSettings() reads the boxes back as an entry, and
// keepServerSettings() takes such an entry and answers with the refusal text. The key strings
// count Enter presses, so they depend on the order of the rows and on which are hidden. A prompt's
// answer has to be queued before the key or click that raises it.
class ServerSettings : public ServerScreenTest {
protected:
  // isVisibleTo() asks whether the box would show if the screen did, so the result depends on the
  // row's own hiding and not on the state of the window.
  static bool rowShown(const frmServerName& screen, int box) { return screen.box(box)->isVisibleTo(&screen); }
  // A file that cannot be opened reads the same as an empty one. A caller that needs the file to
  // be there has to check for a non-empty result before comparing.
  static QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

// Calls keepServerSettings() directly, with no screen. The stored name and the global one start
// out different, so a write to either would show.
TEST_F(ServerSettings, AFailingTestStoresNothing) {
  clsDbServer& server = clsDbServer::shared();
  server.setServerName(QStringLiteral("kept-host"));
  gServerSettings.serverName = QStringLiteral("kept-global");
  ServerSettingsEntry blank;
  // Spaces only, not an empty string: a blank name has to count as no name.
  blank.server.serverName = QStringLiteral("   ");
  blank.password = QStringLiteral("pw");
  EXPECT_EQ(keepServerSettings(blank), QStringLiteral("The server's host name is empty.."));
  EXPECT_EQ(server.ServerName(), QStringLiteral("kept-host"));
  // The refused entry carried "pw", so an empty password here shows that it was not stored ahead
  // of the check on the name.
  EXPECT_TRUE(server.LoginPassword().isEmpty());
  EXPECT_EQ(gServerSettings.serverName, QStringLiteral("kept-global"));

  // Verify without a CA certificate file is refused before any connection.
  ServerSettingsEntry verify;
  // A usable host name gets past the first check, so the refusal below comes from TLS Verify with
  // caFile left unset.
  verify.server.serverName = QStringLiteral("office-db");
  verify.server.tls = basekit::TlsMode::Verify;
  EXPECT_EQ(keepServerSettings(verify), QStringLiteral("Choose the CA certificate file that vouches for the office server.."));
  EXPECT_EQ(server.ServerName(), QStringLiteral("kept-host"));
}

TEST_F(ServerSettings, AFreshInstallationProposesTheProgramsOwnServer) {
  frmServerName& screen = openScreen();
  EXPECT_EQ(screen.box(Box::ServerKind)->text(), QStringLiteral("This Computer only"));
  EXPECT_TRUE(rowShown(screen, Box::Programs));
  for (int box : {Box::Host, Box::Port, Box::User, Box::Password, Box::Tls, Box::CaFile, Box::StandbyHost,
                  Box::StandbyPort, Box::ReportsFromStandby})
    EXPECT_FALSE(rowShown(screen, box)) << box;

  // The help line shows the tip of the box in focus.
  testsupport::typeKeys(QStringLiteral("{Enter}"));
  // One Enter from the server kind lands here because the hidden rows between are passed over.
  EXPECT_EQ(QApplication::focusWidget(), screen.box(Box::Programs));
  EXPECT_EQ(screen.helpText(), screen.box(Box::Programs)->ToolTipText());
  // Without this the comparison above would also pass for a box that has no tip.
  EXPECT_FALSE(screen.helpText().isEmpty());
}

TEST_F(ServerSettings, TheChoicesShowTheirRowsAndLettersPickTheWords) {
  clsDbServer& server = clsDbServer::shared();
  // One stored string fills two boxes: "office-db" goes to the host and "6543" to the port.
  // typedSettings() joins them again further down.
  server.setServerName(QStringLiteral("office-db:6543"));
  server.setUserName(QStringLiteral("zav_clerk"));
  server.setLoginPassword(QStringLiteral("secret"));
  // TLS starts at On, so the CA row is hidden at first and the first "v" below is a real change.
  server.setTlsMode(basekit::TlsMode::On);
  frmServerName& screen = openScreen();
  EXPECT_EQ(screen.box(Box::ServerKind)->text(), QStringLiteral("Office Server"));
  EXPECT_EQ(screen.box(Box::Host)->text(), QStringLiteral("office-db"));
  EXPECT_EQ(screen.box(Box::Port)->text(), QStringLiteral("6543"));
  EXPECT_EQ(screen.box(Box::User)->text(), QStringLiteral("zav_clerk"));
  EXPECT_EQ(screen.box(Box::Password)->text(), QStringLiteral("secret"));  // from the password file
  EXPECT_EQ(screen.box(Box::Tls)->text(), QStringLiteral("On"));
  EXPECT_FALSE(rowShown(screen, Box::CaFile));
  EXPECT_FALSE(rowShown(screen, Box::Programs));

  // Down to the TLS box by Enter; V shows the CA certificate, O goes round Off and On.
  testsupport::typeKeys(QStringLiteral("{Enter*5}"));
  // The letters below go to whatever holds the focus, so the test stops here if the five Enters
  // (host, port, user, password, TLS) ended elsewhere.
  ASSERT_EQ(QApplication::focusWidget(), screen.box(Box::Tls));
  // The order matters, as each step starts from the word the last one left: On, v gives Verify, O
  // gives Off, o gives On, x matches no word and leaves On, Space moves on to Verify.
  const struct {
    const char* keys;
    const char* word;
    bool caShown;
  } steps[] = {{"v", "Verify", true}, {"O", "Off", false}, {"o", "On", false}, {"x", "On", false}, {"{Space}", "Verify", true}};
  for (const auto& step : steps) {
    testsupport::typeKeys(QString::fromLatin1(step.keys));
    EXPECT_EQ(screen.box(Box::Tls)->text(), QString::fromLatin1(step.word)) << step.keys;
    EXPECT_EQ(rowShown(screen, Box::CaFile), step.caShown) << step.keys;
  }
  // The steps end on Verify, which leaves the CA row shown for the file prompt that follows.
  EXPECT_EQ(screen.typedSettings().server.tls, basekit::TlsMode::Verify);

  // "..." chooses the CA certificate through the file prompt.
  testsupport::ScopedPrompts prompts;
  // Queued before the click, since the click is what asks for the file.
  prompts->expectFile(QStringLiteral("/etc/office/ca.crt"));
  screen.browseButton()->click();
  testsupport::letLoopRun();
  EXPECT_EQ(screen.box(Box::CaFile)->text(), QStringLiteral("/etc/office/ca.crt"));
  const ServerSettingsEntry typed = screen.typedSettings();
  EXPECT_EQ(typed.server.serverName, QStringLiteral("office-db:6543"));
  EXPECT_EQ(typed.server.userName, QStringLiteral("zav_clerk"));
  EXPECT_EQ(typed.server.caFile, QStringLiteral("/etc/office/ca.crt"));
  EXPECT_EQ(typed.password, QStringLiteral("secret"));

  // T turns to this computer's own server: only the programs folder stays.
  screen.box(Box::ServerKind)->setFocus();
  testsupport::typeKeys(QStringLiteral("t"));
  EXPECT_EQ(screen.box(Box::ServerKind)->text(), QStringLiteral("This Computer only"));
  EXPECT_TRUE(rowShown(screen, Box::Programs));
  for (int box : {Box::Host, Box::Port, Box::User, Box::Password, Box::Tls, Box::CaFile})
    EXPECT_FALSE(rowShown(screen, box)) << box;

  // Esc answered No keeps the screen with what was typed.
  prompts->expect(PromptKind::Message, QString(), basekit::AnswerNo);
  testsupport::typeKeys(QStringLiteral("{Esc}"));
  // The screen is looked up again, and the test stops if it has closed, before the reference is
  // read once more.
  ASSERT_NE(openSharedScreen<frmServerName>(), nullptr);
  EXPECT_EQ(screen.box(Box::ServerKind)->text(), QStringLiteral("This Computer only"));
}

TEST_F(ServerSettings, EscAfterEveryBoxWasChangedLeavesTheStoredSettingsAndPasswordAsTheyWere) {
  clsDbServer& server = clsDbServer::shared();
  server.setServerName(QStringLiteral("office-db:6543"));
  server.setUserName(QStringLiteral("zav_clerk"));
  server.setLoginPassword(QStringLiteral("secret"));
  server.setTlsMode(basekit::TlsMode::On);
  // Both files are read after the setters have run and before the screen opens, so whatever the
  // setters wrote belongs to the state that Esc must leave alone.
  const QByteArray settingsBefore = fileBytes(home_.filePath(QStringLiteral("settings.ini")));
  const QByteArray passwordsBefore = fileBytes(basekit::passwordFilePath());
  // Shows that setLoginPassword() did write the file. Otherwise the comparison at the end could
  // pass on two missing files.
  ASSERT_FALSE(passwordsBefore.isEmpty());

  frmServerName& screen = openScreen();
  // Host, port, user (in Tamil), password and TLS typed over, then the own server chosen.
  testsupport::typeKeys(QStringLiteral("{Enter}{Ctrl+A}other-host{Enter}{Ctrl+A}7000{Enter}{Ctrl+A}எழுத்தர்{Enter}"
                                       "{Ctrl+A}changed.pw{Enter}v{Shift+Tab*5}t"));
  // Five Shift+Tabs lead from TLS back over password, user, port and host to the server kind,
  // where "t" picks this computer. The CA row that "v" brought up lies below TLS and does not
  // change the count.
  ASSERT_EQ(screen.box(Box::ServerKind)->text(), QStringLiteral("This Computer only"));
  // The host, user and TLS boxes are hidden by now but keep their text, which proves that the keys
  // reached them and that Esc had changes to throw away.
  EXPECT_EQ(screen.box(Box::Host)->text(), QStringLiteral("other-host"));
  EXPECT_EQ(screen.box(Box::User)->text(), QStringLiteral("எழுத்தர்"));
  EXPECT_EQ(screen.box(Box::Tls)->text(), QStringLiteral("Verify"));
  testsupport::ScopedPrompts prompts;
  prompts->expect(PromptKind::Message, QString(), basekit::AnswerYes);
  testsupport::typeKeys(QStringLiteral("{Esc}"));
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr);

  // Whole contents are compared, so even a rewrite with the same values in another order would
  // fail.
  EXPECT_EQ(fileBytes(home_.filePath(QStringLiteral("settings.ini"))), settingsBefore);
  EXPECT_EQ(fileBytes(basekit::passwordFilePath()), passwordsBefore);
  EXPECT_EQ(server.ServerName(), QStringLiteral("office-db:6543"));
  EXPECT_EQ(server.LoginPassword(), QStringLiteral("secret"));
  // This computer's own server was the choice when Esc was pressed. Choosing it must not create
  // its folder before a Save.
  EXPECT_FALSE(QFileInfo::exists(basekit::localServerFolder()));
}

TEST_F(ServerSettings, EscOnAFreshInstallationThenAnyCompanyCommandMakesNoServerOfItsOwnAndLeadsBack) {
  gServerOk = false;
  ASSERT_EQ(openFirstScreen(), StartScreen::ServerSettings);
  // Nothing typed: Esc closes without a question.
  testsupport::ScopedPrompts prompts;
  Mdi::instance().activateWindow();
  // Keys go to the focused widget, so the window is activated and the first box focused by hand
  // before Esc.
  openSharedScreen<frmServerName>()->box(Box::ServerKind)->setFocus();
  testsupport::typeKeys(QStringLiteral("{Esc}"));
  testsupport::letLoopRun();
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr);
  EXPECT_FALSE(clsDbServer::shared().UseSqlExpress());

  // Each command that needs a server says none is chosen and opens the server settings again.
  for (const char* command : {"Sel", "Cre", "Backup", "Restore"}) {
    SCOPED_TRACE(command);
    // Queued anew for each command. An empty pending() afterwards shows that this command raised
    // its own message.
    prompts->expect(PromptKind::Message, QStringLiteral("No database server is chosen"), basekit::AnswerOk);
    QString second = QString::fromLatin1(command);
    QString third;
    MenuClick(QStringLiteral("mComp"), second, third);
    testsupport::letLoopRun();
    EXPECT_TRUE(prompts->pending().isEmpty());
    EXPECT_NE(openSharedScreen<frmServerName>(), nullptr);
    // Sel and Cre are among the commands, yet neither company screen may open while no server is
    // chosen.
    EXPECT_EQ(openSharedScreen<frmCompany_Sel>(), nullptr);
    EXPECT_EQ(openSharedScreen<frmCompany_Cre>(), nullptr);
  }
  EXPECT_FALSE(clsDbServer::shared().UseSqlExpress());
  EXPECT_FALSE(QFileInfo::exists(basekit::localServerFolder()));
  // The last command left the settings screen open, so it is closed before the test ends.
  closeOtherScreens();
}

TEST_F(ServerSettings, TheStandbyItsPortAndReportsFromItAreShownTypedAndKept) {
  clsDbServer& server = clsDbServer::shared();
  server.setServerName(QStringLiteral("books.lan:6543"));
  server.setStandbyName(QStringLiteral("spare.lan:6544"));
  // Starts as Yes, so the "n" typed later is a real change and not the value already there.
  server.setReportsFromStandby(true);
  frmServerName& screen = openScreen();
  EXPECT_EQ(screen.box(Box::StandbyHost)->text(), QStringLiteral("spare.lan"));
  EXPECT_EQ(screen.box(Box::StandbyPort)->text(), QStringLiteral("6544"));
  EXPECT_EQ(screen.box(Box::ReportsFromStandby)->text(), QStringLiteral("Yes"));
  for (int box : {Box::StandbyHost, Box::StandbyPort, Box::ReportsFromStandby}) EXPECT_TRUE(rowShown(screen, box)) << box;

  // From the TLS box down: Enter passes the CA row while it is hidden, N says No.
  testsupport::typeKeys(QStringLiteral("{Enter*5}O{Enter}{Ctrl+A}other.lan{Enter}{Ctrl+A}{Backspace}{Enter}n"));
  // After TLS the Enters lead to the standby's host, its port and then this box. Picking a word by
  // letter leaves the focus where it is.
  EXPECT_EQ(QApplication::focusWidget(), screen.box(Box::ReportsFromStandby));
  ServerSettingsEntry typed = screen.typedSettings();
  EXPECT_EQ(typed.server.standbyName, QStringLiteral("other.lan"));  // no port: libpq's 5432
  EXPECT_FALSE(typed.server.reportsFromStandby);
  testsupport::typeKeys(QStringLiteral("y"));
  EXPECT_TRUE(screen.typedSettings().server.reportsFromStandby);
  // An emptied standby host names no standby.
  screen.box(Box::StandbyHost)->setFocus();
  testsupport::typeKeys(QStringLiteral("{Ctrl+A}{Backspace}"));
  // The port box was emptied earlier, so neither box has anything left to make a name from, even
  // though reports still says Yes.
  EXPECT_EQ(screen.typedSettings().server.standbyName, QString());
}

TEST_F(ServerSettings, APasswordWithALineBreakIsRefusedByTestAndSaveAndNothingIsWritten) {
  frmServerName& screen = openScreen();
  testsupport::typeKeys(QStringLiteral("O{Enter}books.lan{Enter*3}"));
  // O picks the office server, one Enter leads to the host, and three more pass port and user to
  // reach the password.
  ASSERT_EQ(QApplication::focusWidget(), screen.box(Box::Password));
  // Put in as one piece of text, because a typed Enter would move on to the next box instead of
  // ending up in the password.
  testsupport::commitText(QStringLiteral("first\nsecond"));
  ASSERT_TRUE(screen.typedSettings().password.contains(u'\n')) << "the box keeps what was pasted";
  testsupport::ScopedPrompts prompts;
  // Test and Save have to give the same refusal, so one text serves both expectations.
  const QString refusal = QStringLiteral("The password holds a line break, which the password file cannot keep: "
                                         "type it without one..");
  prompts->expect(PromptKind::Message, refusal, basekit::AnswerOk);
  testsupport::typeKeys(QStringLiteral("{Alt+T}"));
  // Enter down to Save: TLS, the standby's host, port and reports, then Save.
  prompts->expect(PromptKind::Message, refusal, basekit::AnswerOk);
  // The five Enters are counted from the password box, so the focus is put back there after the
  // test by Alt+T.
  screen.box(Box::Password)->setFocus();
  testsupport::typeKeys(QStringLiteral("{Enter*5}"));
  // Empty only if both refusals came up, one for Test and one for Save. Any left over is printed.
  EXPECT_TRUE(prompts->pending().isEmpty()) << prompts->pending().join(';').toStdString();
  EXPECT_NE(openSharedScreen<frmServerName>(), nullptr);
  // No password was stored before, so a missing file shows that neither attempt wrote one.
  EXPECT_FALSE(QFile::exists(basekit::passwordFilePath()));
  // "books.lan" was a good host name, but it must not be stored when the password beside it is
  // refused.
  EXPECT_EQ(clsDbServer::shared().ServerName(), QString());
}

}  // namespace

// The server settings screen against an office server as its administrator sets one up: TLS
// on, a role of its own with scram-sha-256. The screen connects with user and password over a
// verified connection, keeps the password in libpq's password file, and Test names the server
// with each reason it gives, each brought about for real, in plain words.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <functional>
#include <memory>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include "CmdButton.h"
#include "Connection.h"
#include "ConnectionString.h"
#include "Mdi.h"
#include "ScriptedPrompts.h"
#include "TlsServer.h"
#include "Txt.h"
#include "clsDbServer.h"
#include "free_port.h"
#include "frmServerName.h"
#include "key_driver.h"
#include "link_relay.h"
#include "password_file.h"
#include "screen_host.h"
#include "server_screen_fixture.h"

namespace {

using Box = frmServerName::Box;
using testsupport::LinkRelay;
using testsupport::PromptKind;
using testsupport::TlsServer;

// Shares one TLS server among the tests of the suite, so a test that stops it must start it again
// before going on. The tests drive the real settings screen by keys and then look at what was
// stored, shown or logged.
class OfficeServer : public ServerScreenTest {
protected:
  // A constructor that throws leaves server_ null and its message in startError_, so each test can
  // report why there is no server.
  static void SetUpTestSuite() {
    try {
      server_ = std::make_unique<TlsServer>();
    } catch (const std::exception& error) {
      startError_ = error.what();
    }
  }
  // Ends the server while the test program is still running normally, not during the destruction
  // of statics at exit.
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override {
    ServerScreenTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may use server_
    // without checking it.
    ASSERT_TRUE(server_) << startError_;
  }
  static QString port() { return QString::number(server_->port()); }
  static void typeOver(frmServerName& screen, int box, const QString& text) {
    screen.box(box)->setFocus();
    // Ctrl+A selects the old text and typing replaces it. For an empty text there is nothing to
    // type, so Backspace has to remove the selection or the value of the case before would stay.
    testsupport::typeKeys("{Ctrl+A}" + (text.isEmpty() ? QStringLiteral("{Backspace}") : text));
  }
  // A session of the test's, and the server asked to shut down once its last session ends: it
  // takes no new connection until the session ends.
  struct SmartShutdown {
    // Holding this connection open is what keeps the server in its shutting-down state; releasing
    // it lets the server stop.
    std::unique_ptr<db::Connection> lastSession;
    pid_t postmaster = 0;
  };
  // PostgreSQL takes SIGTERM to its main process as a smart shutdown: it refuses new sessions and
  // waits for the open ones to end. The session must therefore be open before the signal, or the
  // server would stop at once and give a different answer.
  static void beginSmartShutdown(SmartShutdown& stopping) {
    stopping.lastSession = std::make_unique<db::Connection>();
    stopping.lastSession->open(server_->adminString("postgres"));
    QFile pidFile(stopping.lastSession->execute("SELECT current_setting('data_directory')").cell(0, 0).toString() +
                  "/postmaster.pid");
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    // The first line of postmaster.pid is the process id of the server's main process.
    stopping.postmaster = pidFile.readLine().trimmed().toInt();
    ASSERT_EQ(::kill(stopping.postmaster, SIGTERM), 0);
    // The signal is handled in the server's own time, so new sessions are tried until one is
    // refused, with 100 pauses of 50 ms, about 5 seconds, as the limit.
    for (int tries = 0; tries < 100 && !refusesNewSessions(); ++tries) QThread::msleep(50);
    ASSERT_TRUE(refusesNewSessions());
  }
  // The last session ends, the server stops, and starts again.
  static void endSmartShutdown(SmartShutdown& stopping) {
    stopping.lastSession.reset();
    // Signal 0 sends nothing and only tells whether the process still exists. The wait, up to 600
    // pauses of 50 ms or about 30 seconds, comes before start because the old process holds the
    // data folder and the port until it is gone.
    for (int tries = 0; tries < 600 && ::kill(stopping.postmaster, 0) == 0; ++tries) QThread::msleep(50);
    ASSERT_TRUE(server_->start());
  }
  // True for one refusal only: a connection that succeeds, or fails for another reason, gives
  // false, so the wait above cannot end on an unrelated error.
  static bool refusesNewSessions() {
    try {
      db::Connection probe;
      probe.open(server_->adminString("postgres"));
      return false;
    } catch (const db::DbError& error) {
      return error.detail().contains("shutting down");
    }
  }
  // A file that cannot be opened reads as empty text, the same as an empty file, so a check that
  // some words are absent also passes when the file does not exist.
  QString fileText(const QString& name) const {
    QFile file(home_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // Static because SetUpTestSuite runs before any fixture object exists and the server outlives
  // each of them.
  static std::unique_ptr<TlsServer> server_;
  static std::string startError_;
};

std::unique_ptr<TlsServer> OfficeServer::server_;
std::string OfficeServer::startError_;

// Follows one password from the screen to its uses: Save stores the settings and the password
// apart, a connection built from the stored settings logs on, and pg_dump logs on from the
// password file alone.
TEST_F(OfficeServer, TheScreenConnectsAsTheOfficeUserOverVerifiedTlsAndKeepsThePasswordForPgDumpToo) {
  openScreen();
  // As the administrator hands the settings over: office server, host, port, user, password,
  // Verify with the CA file; Enter from that box reaches Save.
  testsupport::typeKeys("O{Enter}localhost{Enter}{Ctrl+A}" + port() + "{Enter}" + TlsServer::Role + "{Enter}" +
                        TlsServer::RolePassword + "{Enter}V{Enter}" + server_->caFile() + "{Enter*4}");
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr) << "Save keeps settings the server accepts";

  clsDbServer& stored = clsDbServer::shared();
  // Host and port are typed in two boxes and stored as one name joined by a colon.
  EXPECT_EQ(stored.ServerName(), "localhost:" + port());
  EXPECT_EQ(stored.UserName(), TlsServer::Role);
  EXPECT_FALSE(stored.UseSqlExpress());
  EXPECT_EQ(stored.TlsMode(), basekit::TlsMode::Verify);
  EXPECT_EQ(stored.CaFile(), server_->caFile());

  // The session is the role's own, and encrypted.
  db::Connection connection;
  // Opened from the stored settings and not from the typed values, so this also proves that what
  // was saved is enough to log on. The query then asks the server about this very session.
  connection.open(stored.ConnectionString(QStringLiteral("postgres")));
  db::Recordset session = connection.execute(
      "SELECT current_user, ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()");
  ASSERT_EQ(session.RecordCount(), 1);
  session.MoveFirst();
  EXPECT_EQ(session.Fields(0).toText(), TlsServer::Role);
  EXPECT_TRUE(session.Fields(1).toBool());

  // The password is in the password file, closed to others, and not in the settings.
  EXPECT_FALSE(fileText("settings.ini").contains(TlsServer::RolePassword));
  // Guards the check before it, which a missing or empty settings file would pass as well.
  EXPECT_FALSE(fileText("settings.ini").isEmpty());
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(basekit::passwordFilePath()).constData(), &info), 0);
  // On Unix libpq ignores a password file that group or others can read, so a wider mode than 0600
  // would break the logon as well as expose the password.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // pg_dump given the same file logs on with it.
  QProcess dump;
  // Starting from the current environment keeps PATH, by which pg_dump is found.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("PGPASSFILE", basekit::passwordFilePath());
  // verify-full checks both the CA's signature and the host name, so the localhost passed below
  // has to match the certificate.
  environment.insert("PGSSLMODE", "verify-full");
  environment.insert("PGSSLROOTCERT", server_->caFile());
  dump.setProcessEnvironment(environment);
  // With -w pg_dump never asks for a password: if the file did not serve, it fails at once instead
  // of waiting for input until the time runs out.
  dump.start("pg_dump", {"--schema-only", "-h", "localhost", "-p", port(), "-U", TlsServer::Role, "-w",
                         TlsServer::RoleDatabase});
  ASSERT_TRUE(dump.waitForFinished(60'000));
  EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
  EXPECT_TRUE(dump.readAllStandardOutput().contains("PostgreSQL database dump"));
}

// One screen stays open for the whole table. Each case brings about its condition, retypes the
// boxes, presses Test and compares the single message shown; afterwards the settings, password
// file and error log are checked once for the whole run.
TEST_F(OfficeServer, TestNamesTheServerWithEachReasonItGivesInPlainWordsAndStoresNothing) {
  frmServerName& screen = openScreen();
  testsupport::typeKeys("O{Enter}");
  const QString role = QString::fromLatin1(TlsServer::Role);
  const QString secret = QString::fromLatin1(TlsServer::RolePassword);
  const QString noCaFile = home_.filePath("no-such-ca.crt");
  // The administrator's connection goes through a socket folder; given as the host, it makes the
  // screen connect by that socket instead of TCP.
  const QString socketFolder = db::ConnectionString::parse(server_->adminString("postgres")).value("host");
  const QString refused = "refused: nothing listens on that port (the server is stopped, or the port is wrong)";
  // A forwarder in front of the server that takes new links as told.
  std::unique_ptr<LinkRelay> relay;
  // Returns a step to be run later, so a relay exists only during its own case. The admission is
  // captured by value because this parameter is gone by the time the step runs, while relay is
  // captured by reference because it outlives the table.
  const auto relayThat = [&relay](LinkRelay::Admission admission) {
    return [&relay, admission] {
      relay = std::make_unique<LinkRelay>("host=localhost port=" + port());
      relay->admit(admission);
    };
  };
  const auto relayPort = [&relay] { return QString::number(relay->port()); };
  const auto noRelay = [&relay] { relay.reset(); };
  // Declared outside the table so that the before and after steps of the last case work on the
  // same session and process id.
  SmartShutdown stopping;
  const auto restart = [] { ASSERT_TRUE(server_->start()); };

  const struct {
    QString host;
    // A function and not a number, because the relay's port is known only once the before step has
    // created it.
    std::function<QString()> port;
    QString user;
    QString password;
    QString caFile;
    std::function<void()> before;
    // Undoes the before step; where that stopped the shared server, this starts it again for the
    // next case.
    std::function<void()> after;
    QString answer;  // after "Office server <host>, port <port>: "
  } cases[] = {
      {"localhost", port, role, secret, server_->caFile(), {}, {}, "reached: the primary, read-write"},
      {"localhost", port, role, "not the password", server_->caFile(), {}, {},
       "wrong user or password: the password of user \"zav_clerk\" was refused"},
      {"localhost", port, "nobody", "any", server_->caFile(), {}, {},
       "wrong user: it knows no user \"nobody\" that may connect from this computer"},
      {"localhost", port, role, secret, server_->otherCaFile(), {}, {},
       "certificate not verified: the CA certificate file does not vouch for it, so it cannot be trusted"},
      {"127.0.0.1", port, role, secret, server_->caFile(), {}, {},
       "certificate for another name: it is not made out for \"127.0.0.1\""},
      {"localhost", port, role, secret, noCaFile, {}, {},
       "certificate not checked: the CA certificate file \"" + noCaFile + "\" cannot be read"},
      {"localhost", relayPort, role, secret, server_->caFile(), relayThat(LinkRelay::Admission::AcceptThenClose), noRelay,
       "cut: the link was accepted, then dropped (a forwarder whose far end is gone, or "
       "the encryption cut off)"},
      {"localhost", relayPort, role, secret, server_->caFile(), relayThat(LinkRelay::Admission::HoldSilently), noRelay,
       "no answer within 10 seconds: switched off, out of reach, or held silently on the way"},
      {"localhost", [] { return QString::number(testsupport::freeTcpPort()); }, role, secret, server_->caFile(), {}, {},
       refused},
      {"localhost", port, role, secret, server_->caFile(), [] { ASSERT_TRUE(server_->stop()); }, restart, refused},
      {socketFolder, port, role, secret, server_->caFile(), [] { ASSERT_TRUE(server_->stop()); }, restart,
       "stopped: no server listens in that folder on that port"},
      {"localhost", port, role, secret, server_->caFile(), [&] { beginSmartShutdown(stopping); },
       [&] { endSmartShutdown(stopping); },
       "shutting down: it takes no new connections"},
  };
  testsupport::ScopedPrompts prompts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.toStdString());
    if (c.before) c.before();
    // Asked after the before step, as the relay must be there to give its port, and only once,
    // since the free-port case may give another number at a second call. The same value goes into
    // the box and the expected message.
    const QString port = c.port();
    // For the first case this gives "Office server localhost, port N: reached: the primary,
    // read-write." and, on the next line, "These settings work..". An answer that does not start
    // with "reached" gets the other closing line.
    const QString said = QStringLiteral("Office server %1, port %2: %3.\n%4")
                             .arg(c.host, port, c.answer,
                                  c.answer.startsWith("reached") ? QStringLiteral("These settings work..")
                                                                  : QStringLiteral("These settings reach no server that "
                                                                                   "takes saves.."));
    // The answer has to be queued before Alt+T is pressed, because the message comes up while the
    // keys are still being handled.
    prompts->expect(PromptKind::Message, said, basekit::AnswerOk);
    typeOver(screen, Box::Host, c.host);
    typeOver(screen, Box::Port, port);
    typeOver(screen, Box::User, c.user);
    typeOver(screen, Box::Password, c.password);
    screen.box(Box::Tls)->setFocus();
    testsupport::typeKeys("V");
    typeOver(screen, Box::CaFile, c.caFile);
    testsupport::typeKeys("{Alt+T}");
    // Nothing pending means the message did come; the next check compares its full text.
    EXPECT_TRUE(prompts->pending().isEmpty()) << prompts->pending().join(';').toStdString();
    EXPECT_EQ(prompts->shown().back().text, said);
    if (c.after) c.after();
  }
  // One message for each case: an extra one anywhere in the run would make the count differ.
  EXPECT_EQ(prompts->shown().size(), std::size(cases));
  // A test keeps nothing; the server's own words went to the error log.
  EXPECT_FALSE(fileText("settings.ini").contains("ServerName"));
  // The password was typed in each case, so a password file here would mean that Test had stored
  // it.
  EXPECT_FALSE(QFile::exists(basekit::passwordFilePath()));
  const QString log = fileText("ErrList.Txt");
  // The screen shows plain words while the log keeps the wording of PostgreSQL and libpq, such as
  // "timeout expired" for a connection that gets no answer in time.
  for (const char* words : {"password authentication failed", "no pg_hba.conf entry", "certificate verify failed",
                            "does not match host name", "server closed the connection unexpectedly", "timeout expired",
                            "Connection refused", "No such file or directory", "shutting down"})
    EXPECT_TRUE(log.contains(words)) << words;
}

// The typed settings name a dead first server and a live second one. A line of the password file
// reads host:port:database:user:password, with * for any database, so a colon inside the password
// is expected as \: to keep the fields apart.
TEST_F(OfficeServer, WithAStandbyNamedTheDeskFindsWhicheverServerTakesSavesVerifiedByItsOwnName) {
  // The first host is lost (nothing answers there); the second, verified against the office's
  // CA, takes the saves: as after a promotion.
  const QString lost = QString::number(testsupport::freeTcpPort());
  openScreen();
  testsupport::typeKeys("O{Enter}localhost{Enter}{Ctrl+A}" + lost + "{Enter}" + TlsServer::Role + "{Enter}" +
                        TlsServer::RolePassword + "{Enter}V{Enter}" + server_->caFile() + "{Enter}localhost{Enter}{Ctrl+A}" +
                        port() + "{Enter}Y{Enter}");
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr) << "Save keeps settings the server accepts";

  clsDbServer& stored = clsDbServer::shared();
  // The order typed is kept: the lost server stays the main name even though the saves go to the
  // second.
  EXPECT_EQ(stored.ServerName(), "localhost:" + lost);
  EXPECT_EQ(stored.StandbyName(), "localhost:" + port());
  EXPECT_TRUE(stored.ReportsFromStandby());
  // One password line for each server.
  EXPECT_EQ(fileText("pgpass"), QStringLiteral("localhost:%1:*:%3:%4\nlocalhost:%2:*:%3:%4\n")
                                    .arg(lost, port(), QLatin1String(TlsServer::Role),
                                         QString::fromLatin1(TlsServer::RolePassword).replace(":", "\\:")));
  // Both the ordinary and the report connection must get past the dead first address; open throws
  // when no server can be reached, which fails the test.
  for (const QString& cnn : {stored.ConnectionString("postgres"), stored.ReportConnectionString("postgres")}) {
    db::Connection connection;
    connection.open(cnn);
    db::Recordset session = connection.execute("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()");
    session.MoveFirst();
    // Falling over to the second server must not drop the encryption, so the session itself is
    // asked.
    EXPECT_TRUE(session.Fields(0).toBool());
  }
}

}  // namespace

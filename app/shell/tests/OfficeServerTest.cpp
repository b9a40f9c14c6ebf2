// The server settings screen against an office server as its administrator sets one up: TLS
// on, a role of its own with scram-sha-256. The screen connects with user and password over a
// verified connection, keeps the password in libpq's password file, and says each refusal in
// plain words.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include "CmdButton.h"
#include "Connection.h"
#include "Mdi.h"
#include "ScriptedPrompts.h"
#include "TlsServer.h"
#include "Txt.h"
#include "clsDbServer.h"
#include "free_port.h"
#include "frmServerName.h"
#include "key_driver.h"
#include "password_file.h"
#include "screen_host.h"
#include "server_screen_fixture.h"

namespace {

using Box = frmServerName::Box;
using testsupport::PromptKind;
using testsupport::TlsServer;

class OfficeServer : public ServerScreenTest {
protected:
  static void SetUpTestSuite() {
    try {
      server_ = std::make_unique<TlsServer>();
    } catch (const std::exception& error) {
      startError_ = error.what();
    }
  }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override {
    ServerScreenTest::SetUp();
    ASSERT_TRUE(server_) << startError_;
  }
  static QString port() { return QString::number(server_->port()); }
  QString fileText(const QString& name) const {
    QFile file(home_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  static std::unique_ptr<TlsServer> server_;
  static std::string startError_;
};

std::unique_ptr<TlsServer> OfficeServer::server_;
std::string OfficeServer::startError_;

TEST_F(OfficeServer, TheScreenConnectsAsTheOfficeUserOverVerifiedTlsAndKeepsThePasswordForPgDumpToo) {
  openScreen();
  // As the administrator hands the settings over: office server, host, port, user, password,
  // Verify with the CA file; Enter from that box reaches Save.
  testsupport::typeKeys("O{Enter}localhost{Enter}{Ctrl+A}" + port() + "{Enter}" + TlsServer::Role + "{Enter}" +
                        TlsServer::RolePassword + "{Enter}V{Enter}" + server_->caFile() + "{Enter*4}");
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr) << "Save keeps settings the server accepts";

  clsDbServer& stored = clsDbServer::shared();
  EXPECT_EQ(stored.ServerName(), "localhost:" + port());
  EXPECT_EQ(stored.UserName(), TlsServer::Role);
  EXPECT_FALSE(stored.UseSqlExpress());
  EXPECT_EQ(stored.TlsMode(), basekit::TlsMode::Verify);
  EXPECT_EQ(stored.CaFile(), server_->caFile());

  // The session is the role's own, and encrypted.
  db::Connection connection;
  connection.open(stored.ConnectionString(QStringLiteral("postgres")));
  db::Recordset session = connection.execute(
      "SELECT current_user, ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()");
  ASSERT_EQ(session.RecordCount(), 1);
  session.MoveFirst();
  EXPECT_EQ(session.Fields(0).toText(), TlsServer::Role);
  EXPECT_TRUE(session.Fields(1).toBool());

  // The password is in the password file, closed to others, and not in the settings.
  EXPECT_FALSE(fileText("settings.ini").contains(TlsServer::RolePassword));
  EXPECT_FALSE(fileText("settings.ini").isEmpty());
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(basekit::passwordFilePath()).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // pg_dump given the same file logs on with it.
  QProcess dump;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("PGPASSFILE", basekit::passwordFilePath());
  environment.insert("PGSSLMODE", "verify-full");
  environment.insert("PGSSLROOTCERT", server_->caFile());
  dump.setProcessEnvironment(environment);
  dump.start("pg_dump", {"--schema-only", "-h", "localhost", "-p", port(), "-U", TlsServer::Role, "-w",
                         TlsServer::RoleDatabase});
  ASSERT_TRUE(dump.waitForFinished(60'000));
  EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
  EXPECT_TRUE(dump.readAllStandardOutput().contains("PostgreSQL database dump"));
}

TEST_F(OfficeServer, EachRefusalReachesTheScreenInItsOwnPlainWordsAndStoresNothing) {
  frmServerName& screen = openScreen();
  testsupport::typeKeys("O{Enter}localhost{Enter}{Ctrl+A}" + port() + "{Enter}");

  const struct {
    const char* user;
    const char* password;
    bool otherCa;
    bool stopped;
    QString said;
  } cases[] = {
      {TlsServer::Role, TlsServer::RolePassword, false, false, "The server accepts these settings.."},
      {TlsServer::Role, "not the password", false, false, "The server refused the password of user \"zav_clerk\".."},
      {"nobody", "any", false, false, "The server knows no user \"nobody\" that may connect from this computer.."},
      {TlsServer::Role, TlsServer::RolePassword, true, false,
       "The server's certificate is not vouched for by the CA certificate file: the server cannot be trusted.."},
      {TlsServer::Role, TlsServer::RolePassword, false, true,
       "No database server answers at localhost, port " + port() + ": it is stopped, or the host or port is wrong.."},
  };
  testsupport::ScopedPrompts prompts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said.toStdString());
    if (c.stopped) {
      ASSERT_TRUE(server_->stop());
    }
    // From the user box down to the CA certificate, each typed over, then Alt+T.
    screen.box(Box::User)->setFocus();
    prompts->expect(PromptKind::Message, c.said, basekit::AnswerOk);
    testsupport::typeKeys(QStringLiteral("{Ctrl+A}%1{Enter}{Ctrl+A}%2{Enter}V{Enter}{Ctrl+A}%3{Alt+T}")
                              .arg(QString::fromUtf8(c.user), QString::fromUtf8(c.password),
                                   c.otherCa ? server_->otherCaFile() : server_->caFile()));
    EXPECT_TRUE(prompts->pending().isEmpty()) << prompts->pending().join(';').toStdString();
  }
  ASSERT_TRUE(server_->start());
  EXPECT_EQ(prompts->shown().size(), std::size(cases));
  // A test keeps nothing; the server's own words went to the error log.
  EXPECT_FALSE(fileText("settings.ini").contains("ServerName"));
  EXPECT_FALSE(QFile::exists(basekit::passwordFilePath()));
  const QString log = fileText("ErrList.Txt");
  for (const char* words : {"password authentication failed", "no pg_hba.conf entry", "certificate verify failed",
                            "Connection refused"})
    EXPECT_TRUE(log.contains(words)) << words;
}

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
  EXPECT_EQ(stored.ServerName(), "localhost:" + lost);
  EXPECT_EQ(stored.StandbyName(), "localhost:" + port());
  EXPECT_TRUE(stored.ReportsFromStandby());
  // One password line for each server.
  EXPECT_EQ(fileText("pgpass"), QStringLiteral("localhost:%1:*:%3:%4\nlocalhost:%2:*:%3:%4\n")
                                    .arg(lost, port(), QLatin1String(TlsServer::Role),
                                         QString::fromLatin1(TlsServer::RolePassword).replace(":", "\\:")));
  for (const QString& cnn : {stored.ConnectionString("postgres"), stored.ReportConnectionString("postgres")}) {
    db::Connection connection;
    connection.open(cnn);
    db::Recordset session = connection.execute("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()");
    session.MoveFirst();
    EXPECT_TRUE(session.Fields(0).toBool());
  }
}

}  // namespace

// The server password file as libpq reads it: one line per server the connections name, a
// socket folder written as libpq looks it up, and no password it would read back broken.
#include <gtest/gtest.h>
#include <pg_config_manual.h>
#include <QFile>
#include <QTemporaryDir>
#include "Connection.h"
#include "LocalServer.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "clsDbServer.h"
#include "free_port.h"
#include "password_file.h"

namespace {

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PasswordFile, EachServerOfThePairGetsItsLineAsLibpqLooksItUp) {
  TempHome home;
  clsDbServer server;
  server.setUserName("zav_clerk");
  const struct {
    const char* primary;
    const char* standby;
    QByteArray lines;
  } cases[] = {
      {"books.office.lan:6543", "", "books.office.lan:6543:*:zav_clerk:pw\n"},
      {"books.office.lan", "spare.office.lan:6544",
       "books.office.lan:5432:*:zav_clerk:pw\nspare.office.lan:6544:*:zav_clerk:pw\n"},
      // libpq looks its own default socket folder up as "localhost", any other folder as written.
      {DEFAULT_PGSOCKET_DIR ":5433", "/srv/pg/run:5434",
       "localhost:5433:*:zav_clerk:pw\n/srv/pg/run:5434:*:zav_clerk:pw\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.primary);
    QFile::remove(basekit::passwordFilePath());
    server.setServerName(c.primary);
    server.setStandbyName(c.standby);
    server.setLoginPassword("pw");
    EXPECT_EQ(fileBytes(basekit::passwordFilePath()), c.lines);
    EXPECT_EQ(server.LoginPassword(), "pw");
  }
  // A new password replaces both lines; none removes both.
  server.setLoginPassword("new");
  EXPECT_EQ(fileBytes(basekit::passwordFilePath()),
            "localhost:5433:*:zav_clerk:new\n/srv/pg/run:5434:*:zav_clerk:new\n");
  server.setLoginPassword(QString());
  EXPECT_EQ(fileBytes(basekit::passwordFilePath()), "");
}

TEST(PasswordFile, APasswordWithALineBreakIsRefusedAndTheFileKept) {
  TempHome home;
  clsDbServer server;
  server.setServerName("books.office.lan");
  server.setUserName("zav_clerk");
  server.setLoginPassword("kept");
  const QByteArray before = fileBytes(basekit::passwordFilePath());
  for (const char* password : {"two\nlines", "ends in a return\r", "\r\n"}) {
    SCOPED_TRACE(password);
    EXPECT_FALSE(basekit::passwordFileRefusal(password).isEmpty());
    clsDbServer again;
    again.setLoginPassword(password);
    EXPECT_TRUE(again.ErrorText().contains("line break")) << again.ErrorText().toStdString();
    EXPECT_EQ(fileBytes(basekit::passwordFilePath()), before);
  }
  EXPECT_EQ(basekit::passwordFileRefusal("tabs\tand: colons\\"), QString());
}

// A server of the test's own that asks a role for its password on the socket, listening in its
// own folder and, where this machine lets it, in libpq's default socket folder too.
class SocketPasswordServer : public ::testing::Test {
public:
  static constexpr const char* Role = "zav_socket";
  static constexpr const char* Password = "pass: with\\ and 'quote'";

protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/zavcol-pass-XXXXXX"));
    // A port nobody uses, so its socket name is free in the shared default folder too.
    server_ = std::make_unique<db::LocalServer>(folder_->path(), QString(), testsupport::freeTcpPort());
    if (!server_->start()) {
      startError_ = server_->errorText().toStdString();
      return;
    }
    try {
      const QString admin = server_->connectionString("postgres");
      testsupport::runSql(admin, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                                     .arg(QLatin1String(Role), QString::fromLatin1(Password).replace("'", "''")));
      testsupport::runSql(admin, QStringLiteral("ALTER SYSTEM SET unix_socket_directories = '%1', '%2'")
                                     .arg(server_->socketFolder(), QLatin1String(DEFAULT_PGSOCKET_DIR)));
      QFile hba(server_->dataFolder() + "/pg_hba.conf");
      if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
          hba.write(QByteArray("local all ") + Role + " scram-sha-256\nlocal all all peer\n") < 0)
        throw std::runtime_error("cannot write pg_hba.conf");
    } catch (const std::exception& error) {
      startError_ = error.what();
      return;
    }
    // The default folder is the system's; a machine that does not let the server in keeps the
    // server to its own folder.
    defaultFolderServed_ = server_->stop() && server_->start();
    if (!defaultFolderServed_) {
      QFile::remove(server_->dataFolder() + "/postgresql.auto.conf");
      if (!server_->start()) startError_ = server_->errorText().toStdString();
    }
  }
  static void TearDownTestSuite() {
    if (server_) server_->stop();
    server_.reset();
    folder_.reset();
  }
  void SetUp() override { ASSERT_TRUE(startError_.empty()) << startError_; }


  static std::unique_ptr<QTemporaryDir> folder_;
  static std::unique_ptr<db::LocalServer> server_;
  static std::string startError_;
  static bool defaultFolderServed_;
};

std::unique_ptr<QTemporaryDir> SocketPasswordServer::folder_;
std::unique_ptr<db::LocalServer> SocketPasswordServer::server_;
std::string SocketPasswordServer::startError_;
bool SocketPasswordServer::defaultFolderServed_ = false;

// The desk's settings name the folder; its password goes to the file, and both the program's
// string (naming the file, no password in it) and a plain libpq client given only the file
// (as psql and pg_dump are) connect.
void connectsWithThePasswordFileAlone(const QString& folder, int port, const QByteArray& lineStart) {
  TempHome home;
  clsDbServer desk;
  desk.setServerName(folder + ':' + QString::number(port));
  desk.setUserName(SocketPasswordServer::Role);
  desk.setUseSqlExpress(false);
  desk.setLoginPassword(SocketPasswordServer::Password);
  EXPECT_TRUE(fileBytes(basekit::passwordFilePath()).startsWith(lineStart)) << fileBytes(basekit::passwordFilePath()).toStdString();
  db::Connection connection;
  EXPECT_NO_THROW(connection.open(desk.ConnectionString("postgres")));
  qputenv("PGPASSFILE", basekit::passwordFilePath().toUtf8());
  db::Connection psqlLike;
  EXPECT_NO_THROW(psqlLike.open(QStringLiteral("host=%1 port=%2 user=%3 dbname=postgres")
                                    .arg(folder).arg(port).arg(QLatin1String(SocketPasswordServer::Role))));
  qunsetenv("PGPASSFILE");
}

TEST_F(SocketPasswordServer, ASocketFolderGivenByPathIsLookedUpAsThatPath) {
  connectsWithThePasswordFileAlone(server_->socketFolder(), server_->port(), server_->socketFolder().toUtf8() + ':');
}

TEST_F(SocketPasswordServer, TheDefaultSocketFolderIsLookedUpAsLocalhost) {
  if (!defaultFolderServed_) GTEST_SKIP() << "the server cannot listen in " DEFAULT_PGSOCKET_DIR " on this machine";
  connectsWithThePasswordFileAlone(QStringLiteral(DEFAULT_PGSOCKET_DIR), server_->port(), "localhost:");
}

}  // namespace

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "Connection.h"
#include "ConnectionPool.h"
#include "ConnectionString.h"
#include "LocalServer.h"
#include "TempHome.h"
#include "clsDbServer.h"
#include "server_settings.h"

namespace {

// The program's own server ("SQL Express") in a fresh program folder: created on first use,
// reused afterwards. Slow: it runs initdb.
class LocalServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The server may run as an unprivileged user, who must reach the program folder.
    QFile::setPermissions(home.path(), QFile::permissions(home.path()) | QFile::ExeOther | QFile::ReadOther);
  }
  void TearDown() override {
    db::ConnectionPool::instance().clear();
    db::LocalServer(basekit::localServerFolder()).stop();
  }
  TempHome home;
};

// The program's own server, as the settings screen stores it.
basekit::ServerSettings localServer(const QString& programs = {}) {
  basekit::ServerSettings settings;
  settings.serverName = clsDbServer::LocalServerName();
  settings.useSqlExpress = true;
  settings.providerName = programs;
  return settings;
}

// The process id of the server running the cluster of the program folder, 0 when none.
qint64 serverPid(const TempHome& home) {
  QFile pidFile(home.file("pgserver/data/postmaster.pid"));
  if (!pidFile.open(QIODevice::ReadOnly)) return 0;
  return pidFile.readLine().trimmed().toLongLong();
}

TEST_F(LocalServerTest, FirstTestConnectionCreatesTheServerAndLaterOnesReuseIt) {
  clsDbServer server;
  server.setServerName(clsDbServer::LocalServerName());
  server.setUseSqlExpress(true);
  ASSERT_TRUE(server.TestConnection(localServer())) << server.ErrorText().toStdString();
  EXPECT_TRUE(QFile::exists(home.file("pgserver/data/PG_VERSION")));
  const qint64 pid = serverPid(home);
  ASSERT_NE(pid, 0);
  EXPECT_TRUE(server.TestConnection(localServer(), "ignored"));
  EXPECT_EQ(serverPid(home), pid);  // the running server is reused, not started again
  if (::geteuid() == 0) {
    // Run by root, the server itself runs as the unprivileged system user.
    const passwd* postgres = ::getpwnam("postgres");
    ASSERT_NE(postgres, nullptr);
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1").arg(pid)).ownerId(), postgres->pw_uid);
  }

  // Databases of the local server sort names without regard to case.
  QString message;
  ASSERT_TRUE(server.CreateDatabase("Col_24_001", "", message)) << message.toStdString();
  EXPECT_TRUE(message.isEmpty()) << message.toStdString();
  db::Connection connection;
  connection.open(server.ConnectionString("Col_24_001"));
  db::Recordset names = connection.execute(
      "SELECT n FROM (VALUES ('Zeta'), ('alpha'), ('beta')) v(n) ORDER BY n");
  names.MoveFirst();
  EXPECT_EQ(names.Fields(0).toText(), "alpha");
  names.MoveLast();
  EXPECT_EQ(names.Fields(0).toText(), "Zeta");
}

TEST_F(LocalServerTest, MissingServerProgramsAnswerFalseWithTheReason) {
  clsDbServer server;
  EXPECT_FALSE(server.TestConnection(localServer(home.file("no-server-here"))));
  EXPECT_TRUE(server.ErrorText().contains("initdb")) << server.ErrorText().toStdString();
  EXPECT_FALSE(QFile::exists(home.file("pgserver/data/PG_VERSION")));
}

TEST_F(LocalServerTest, WorksFromAProgramFolderTooDeepForASocketPath) {
  const QString deep = home.path() + "/" + QString(60, 'd') + "/" + QString(60, 'e');
  ASSERT_TRUE(QDir().mkpath(deep));
  for (QString folder = deep; folder != home.path(); folder = QFileInfo(folder).path())
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ExeOther | QFile::ReadOther);
  qputenv("ZAVCOL_HOME", deep.toUtf8());
  clsDbServer server;
  ASSERT_TRUE(server.TestConnection(localServer())) << server.ErrorText().toStdString();
  const auto text = db::ConnectionString::parse(server.ConnectionString("postgres", localServer()));
  EXPECT_TRUE(text.value("host").startsWith("/tmp/zavcol-")) << text.value("host").toStdString();
}

}  // namespace

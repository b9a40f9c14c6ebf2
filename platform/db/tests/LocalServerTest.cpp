/*
 * Runs db::LocalServer against real PostgreSQL programs: first start, restart, sharing between
 * instances, and starts that must fail. The fixture gives each of its tests a temporary folder,
 * and LocalServer objects made on the same root under it act on the same cluster. Tests look at
 * the running server through Session. TearDown stops the server at that root before the folder is
 * removed.
 */
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LocalServer.h"

namespace {

// Raw libpq, so these tests depend only on the server, not on the connection layer.
struct Session {
  // PQconnectdb hands back a connection object even when connecting fails, so check ok() before
  // relying on value(); error() then holds the reason.
  explicit Session(const QString& connectionString) : conn(PQconnectdb(connectionString.toUtf8().constData())) {}
  ~Session() { PQfinish(conn); }
  bool ok() const { return PQstatus(conn) == CONNECTION_OK; }
  QString error() const { return QString::fromUtf8(PQerrorMessage(conn)); }

  // First value of the statement's first row; empty text with a test failure on error.
  QString value(const char* sql) const {
    // Given several statements in one string, PQexec returns only the last result. The CREATE
    // TABLE and INSERT pair therefore ends as PGRES_COMMAND_OK, which gives empty text and no test
    // failure.
    PGresult* result = PQexec(conn, sql);
    QString answer;
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK && PQntuples(result) > 0)
      answer = QString::fromUtf8(PQgetvalue(result, 0, 0));
    else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      ADD_FAILURE() << sql << ": " << PQresultErrorMessage(result);
    // PQgetvalue points into the result, so the answer has to be copied into the QString before
    // this frees it.
    PQclear(result);
    return answer;
  }

  // Owned by the session and finished once in the destructor, so a Session must not be copied.
  PGconn* conn;
};

class LocalServerTest : public ::testing::Test {
protected:
  // A failed ASSERT here makes GoogleTest skip the test body, though TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // Run as root, the server's own user must pass through the folder to reach the cluster.
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  }
  // Never leave a server running behind a failed test.
  void TearDown() override { db::LocalServer(root()).stop(); }
  // The fixture does not create this folder; that is left to start(). The path stays the same for
  // the whole test, which lets TearDown stop a server that another LocalServer object started.
  QString root() const { return folder_.path() + QLatin1String("/server"); }

  // Under /tmp whatever TMPDIR says, like the harness's own server.
  QTemporaryDir folder_{QStringLiteral("/tmp/zavcol-localserver-XXXXXX")};
};

TEST_F(LocalServerTest, FreshClusterServesAndKeepsItsDataAcrossRestart) {
  db::LocalServer server(root());
  ASSERT_TRUE(server.start()) << server.errorText().toStdString();
  EXPECT_TRUE(server.isRunning());
  EXPECT_TRUE(QFile::exists(server.dataFolder() + QLatin1String("/PG_VERSION")));
  {
    // The block closes this session before stop() is called, so the shutdown is not tried with a
    // client of the test still connected.
    Session session(server.connectionString(QStringLiteral("postgres")));
    ASSERT_TRUE(session.ok()) << session.error().toStdString();
    // The caller's own system user owns the cluster; nothing listens on TCP.
    EXPECT_EQ(session.value("SELECT current_user"), server.superUser());
    EXPECT_EQ(session.value("SHOW listen_addresses"), QString());
    EXPECT_EQ(session.value("SHOW unix_socket_directories"), server.socketFolder());
    EXPECT_EQ(session.value("SHOW server_encoding"), QStringLiteral("UTF8"));
    // New databases copy template0: ICU collation, so name order ignores case.
    EXPECT_EQ(session.value("SELECT datlocprovider FROM pg_database WHERE datname = 'template0'"), QStringLiteral("i"));
    session.value("CREATE TABLE kept (note text); INSERT INTO kept VALUES ('still here')");
  }
  ASSERT_TRUE(server.stop()) << server.errorText().toStdString();
  EXPECT_FALSE(server.isRunning());

  // A new object on the same root shares no members with the first, so the table can be found only
  // through the cluster on disk.
  db::LocalServer again(root());
  ASSERT_TRUE(again.start()) << again.errorText().toStdString();
  Session session(again.connectionString(QStringLiteral("postgres")));
  ASSERT_TRUE(session.ok()) << session.error().toStdString();
  EXPECT_EQ(session.value("SELECT note FROM kept"), QStringLiteral("still here"));
}

TEST_F(LocalServerTest, SecondInstanceReusesTheRunningServer) {
  db::LocalServer first(root());
  ASSERT_TRUE(first.start()) << first.errorText().toStdString();
  // The postmaster's start time identifies the running server: were the second start() to launch
  // or restart one, the time read below would differ.
  const QString startedAt =
      Session(first.connectionString(QStringLiteral("postgres"))).value("SELECT pg_postmaster_start_time()::text");

  db::LocalServer second(root());
  ASSERT_TRUE(second.start()) << second.errorText().toStdString();
  EXPECT_EQ(second.connectionString(QStringLiteral("postgres")), first.connectionString(QStringLiteral("postgres")));
  EXPECT_EQ(Session(second.connectionString(QStringLiteral("postgres"))).value("SELECT pg_postmaster_start_time()::text"),
            startedAt);
}

TEST_F(LocalServerTest, InstancesStartingTogetherShareOneServer) {
  db::LocalServer a(root());
  db::LocalServer b(root());
  bool aStarted = false;
  bool bStarted = false;
  // The thread writes only bStarted, and the test reads it after the join, so the two flags need
  // no lock.
  std::thread other([&] { bStarted = b.start(); });
  aStarted = a.start();
  // Join before any ASSERT: a failing ASSERT returns from the test, and destroying a thread that
  // is still joinable ends the process.
  other.join();
  ASSERT_TRUE(aStarted) << a.errorText().toStdString();
  ASSERT_TRUE(bStarted) << b.errorText().toStdString();
  EXPECT_TRUE(Session(a.connectionString(QStringLiteral("postgres"))).ok());
}

TEST_F(LocalServerTest, ServerThatCannotStartReportsTheTailOfItsLog) {
  db::LocalServer server(root());
  // One good start and stop creates the cluster, so that there is a configuration to spoil.
  ASSERT_TRUE(server.start()) << server.errorText().toStdString();
  ASSERT_TRUE(server.stop()) << server.errorText().toStdString();
  QFile conf(server.dataFolder() + QLatin1String("/postgresql.conf"));
  ASSERT_TRUE(conf.open(QIODevice::Append));
  // When a parameter appears more than once in postgresql.conf the last entry wins, so appending
  // is enough to override an earlier shared_buffers.
  conf.write("shared_buffers = 'plenty'\n");
  // Closing flushes the line to disk before the server reads the file.
  conf.close();

  EXPECT_FALSE(server.start());
  EXPECT_TRUE(server.errorText().contains(QLatin1String("shared_buffers"))) << server.errorText().toStdString();
  EXPECT_FALSE(server.isRunning());
}

TEST_F(LocalServerTest, LongFolderPathMovesTheSocketUnderTmp) {
  // A Unix socket path on Linux has room for about 107 bytes. The fixture's root takes 37
  // characters ("/tmp/zavcol-localserver-" and six more, then "/server"), so the slash and 90
  // letters make 128, too long even before the socket's own name.
  const QString longRoot = root() + QLatin1Char('/') + QString(90, QLatin1Char('x'));
  db::LocalServer server(longRoot);
  EXPECT_TRUE(server.socketFolder().startsWith(QLatin1String("/tmp/zavcol-"))) << server.socketFolder().toStdString();
  // Roots that differ only in their last letter must still get separate socket folders, or two
  // servers would meet in one.
  EXPECT_NE(server.socketFolder(), db::LocalServer(longRoot + QLatin1Char('y')).socketFolder());
  EXPECT_EQ(db::LocalServer(root()).socketFolder(), root() + QLatin1String("/run"));

  ASSERT_TRUE(server.start()) << server.errorText().toStdString();
  EXPECT_TRUE(Session(server.connectionString(QStringLiteral("postgres"))).ok());
  EXPECT_TRUE(server.stop()) << server.errorText().toStdString();
  // The socket folder lies outside folder_, so the fixture's clean-up does not reach it. TearDown
  // does not stop this server either, as it acts on root() and not on longRoot.
  QDir(server.socketFolder()).removeRecursively();
}

TEST_F(LocalServerTest, UnusableSetupsFailWithAClearMessage) {
  // A plain file used as a parent folder makes creation fail for every user, root included.
  QFile plainFile(folder_.path() + QLatin1String("/a-file"));
  ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
  plainFile.close();
  ASSERT_TRUE(QDir().mkpath(folder_.path() + QLatin1String("/empty-bin")));

  struct Case {
    const char* what;
    QString root;
    QString binFolder;
    QString expected;  // part of the error text
  };
  const Case cases[] = {
      {"server programs missing", root(), folder_.path() + QLatin1String("/empty-bin"), QStringLiteral("postgresql-15")},
      {"folder cannot be created", plainFile.fileName() + QLatin1String("/server"), {}, QStringLiteral("Cannot create")},
      // Not writable even for root.
      {"folder not writable", QStringLiteral("/proc"), {}, QStringLiteral("not writable")},
  };
  // Copied into a vector because the last case is added only when the tests run as root.
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // PostgreSQL refuses to run as root, hence the other user. For an ordinary user the server would
  // own the closed folder and could pass through it, so the case would not fail.
  if (geteuid() == 0) {
    // The server runs as another user, which cannot pass a folder private to root.
    const QString closed = folder_.path() + QLatin1String("/closed");
    ASSERT_TRUE(QDir().mkpath(closed));
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    all.push_back({"folder unreachable for the server user", closed + QLatin1String("/server"), {},
                   QStringLiteral("cannot reach")});
  }
  for (const Case& c : all) {
    SCOPED_TRACE(c.what);
    db::LocalServer server(c.root, c.binFolder);
    EXPECT_FALSE(server.start());
    EXPECT_TRUE(server.errorText().contains(c.expected)) << server.errorText().toStdString();
    EXPECT_FALSE(server.isRunning());
  }
}

// Needs the PostgreSQL server programs installed, but no fixture, since no server is started. The
// folder found by searching must come back unchanged when given as the hint.
TEST(LocalServerPrograms, FoundWithoutAHintAndAcceptedAsAHint) {
  QString error;
  const QString found = db::LocalServer::findServerPrograms({}, &error);
  ASSERT_FALSE(found.isEmpty()) << error.toStdString();
  EXPECT_TRUE(QFile::exists(found + QLatin1String("/initdb")));
  EXPECT_EQ(db::LocalServer::findServerPrograms(found, &error), found);
}

}  // namespace

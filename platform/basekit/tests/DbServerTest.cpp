#include <QFile>
#include "Connection.h"
#include "ConnectionPool.h"
#include "DbServerFixture.h"
#include "basekit_error.h"
#include "clsUtility.h"

namespace {

TEST(DbServerSettings, DefaultsAndReadBackAsWritten) {
  TempHome home;
  clsDbServer server;
  EXPECT_EQ(server.ServerName(), "");
  EXPECT_TRUE(server.NtAuthentication());
  EXPECT_EQ(server.LoginPassword(), "");
  EXPECT_TRUE(server.UseSqlExpress());
  EXPECT_EQ(server.ProviderName(), "");

  server.SetAppName("ZavTest");
  server.setServerName("office-db:5433");
  server.setNtAuthentication(false);
  server.setLoginPassword("s3cret pass");
  server.setUseSqlExpress(false);
  server.setProviderName("/opt/pg/bin");
  clsDbServer again;
  again.SetAppName("ZavTest");
  EXPECT_EQ(again.ServerName(), "office-db:5433");
  EXPECT_FALSE(again.NtAuthentication());
  EXPECT_EQ(again.LoginPassword(), "s3cret pass");
  EXPECT_FALSE(again.UseSqlExpress());
  EXPECT_EQ(again.ProviderName(), "/opt/pg/bin");

  QFile ini(home.file("settings.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_FALSE(ini.readAll().contains("s3cret pass"));
  EXPECT_EQ(clsDbServer().ServerName(), "");  // settings are kept per application name
}

TEST(DbServerSettings, AFailingWriteKeepsItsTextAndNeverThrows) {
  TempHome home;
  // The program folder sits below a plain file, so the store can never be written.
  QFile blocker(home.file("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  qputenv("ZAVCOL_HOME", home.file("blocker/home").toUtf8());
  clsDbServer server;
  EXPECT_NO_THROW(server.setServerName("office-db"));
  EXPECT_FALSE(server.ErrorText().isEmpty());
}

TEST(DbServerConnectionString, MapsSettingsAndDatabaseNames) {
  TempHome home;
  clsDbServer server;
  auto parse = [](const QString& text) { return db::ConnectionString::parse(text); };

  const auto plain = parse(server.ConnectionString("Col_09_001", "db.example:6543", true, "pw", false, ""));
  EXPECT_EQ(plain.value("host"), "db.example");
  EXPECT_EQ(plain.value("port"), "6543");
  EXPECT_EQ(plain.value("dbname"), "col_09_001");
  EXPECT_FALSE(plain.values.contains("user"));
  EXPECT_FALSE(plain.values.contains("password"));
  EXPECT_EQ(plain.value("application_name"), "ZavCol");

  const QString tricky = "it's a \\ pass";
  const auto login = parse(server.ConnectionString("Master", "host\\SQLEXPRESS", false, tricky, false, ""));
  EXPECT_EQ(login.value("host"), "host");
  EXPECT_EQ(login.value("dbname"), "postgres");
  EXPECT_EQ(login.value("password"), tricky);
  EXPECT_FALSE(login.value("user").isEmpty());

  const auto copy = parse(server.ConnectionString("Col_09_001_Upt", "/run/pg", true, "", false, ""));
  EXPECT_EQ(copy.value("host"), "/run/pg");
  EXPECT_EQ(copy.value("dbname"), "col_09_001");
  EXPECT_EQ(copy.value("options"), "-c search_path=zav_upt");

  // The local server is reached through its own socket folder under the program folder.
  const auto local = parse(server.ConnectionString("ZavCol", "(local)", false, "pw", true, ""));
  EXPECT_TRUE(local.value("host").startsWith(home.path()) || local.value("host").startsWith("/tmp/zavcol-"));
  EXPECT_FALSE(local.values.contains("password"));
  EXPECT_EQ(local.value("dbname"), "zavcol");
}

TEST_F(DbServerTest, TestConnectionAnswersForEachKindOfSettings) {
  EXPECT_TRUE(server.TestConnection(server.ServerName(), true, "", false, ""))
      << server.ErrorText().toStdString();
  EXPECT_FALSE(server.TestConnection("   ", true, "", false, ""));
  EXPECT_FALSE(server.ErrorText().isEmpty());
  EXPECT_FALSE(server.TestConnection("/nonexistent/zavcol/socket", true, "", false, ""));
  EXPECT_FALSE(server.ErrorText().isEmpty());
  // Wrong credentials: a login the server does not accept.
  qputenv("PGUSER", "zavcol_no_such_role");
  EXPECT_FALSE(server.TestConnection(server.ServerName(), false, "wrong", false, ""));
  qunsetenv("PGUSER");
  // An unreachable address gives up within its timeout.
  EXPECT_FALSE(server.TestConnection("192.0.2.1", true, "", false, ""));
}

TEST_F(DbServerTest, APasswordWithAQuoteABackslashAndABlankStillConnects) {
  // libpq itself must read the quoted password back, or the whole string is refused.
  const QString user = db::ConnectionString::parse(testsupport::serverConnectionString()).value("user");
  if (user.isEmpty()) GTEST_SKIP() << "the server named by PGHOST checks passwords of its own";
  const bool hadUser = qEnvironmentVariableIsSet("PGUSER");
  const QByteArray previousUser = qgetenv("PGUSER");
  qputenv("PGUSER", user.toUtf8());
  const bool connected = server.TestConnection(server.ServerName(), false, "it's a \\ pass", false, "");
  if (hadUser)
    qputenv("PGUSER", previousUser);
  else
    qunsetenv("PGUSER");
  EXPECT_TRUE(connected) << server.ErrorText().toStdString();
}

TEST_F(DbServerTest, CreatesFindsAndDropsDatabases) {
  const QString name = uniqueName("life");
  QString message;
  ASSERT_TRUE(server.CreateDatabase(name.toUpper(), "/ignored", message)) << message.toStdString();
  EXPECT_TRUE(server.DatabaseExists(name, 0));
  EXPECT_TRUE(server.DatabaseExists(name.toUpper(), 0));

  EXPECT_FALSE(server.CreateDatabase(name, "", message));
  EXPECT_TRUE(message.contains("already exists")) << message.toStdString();

  {  // another session keeps it open: the drop is refused and the database stays
    db::Connection other;
    other.open(server.ConnectionString(name));
    EXPECT_FALSE(server.DropDatabase(name));
    EXPECT_FALSE(server.ErrorText().isEmpty());
    EXPECT_TRUE(server.DatabaseExists(name, 0));
  }
  // Pooled idle connections of our own never block the drop.
  db::ConnectionPool::instance().acquire(server.ConnectionString(name));
  EXPECT_TRUE(server.DropDatabase(name)) << server.ErrorText().toStdString();
  EXPECT_FALSE(server.DatabaseExists(name, 0));
  EXPECT_FALSE(server.DropDatabase(name));
}

TEST_F(DbServerTest, RefusesSystemAndInvalidNames) {
  for (const char* name : {"template1", "template0", "postgres", "Master"}) {
    EXPECT_FALSE(server.DropDatabase(name)) << name;
  }
  EXPECT_TRUE(server.DatabaseExists("template1", 0));
  QString message;
  for (const char* name : {"bad name", "x;drop", "", "name\"quote", "é"}) {
    EXPECT_FALSE(server.CreateDatabase(name, "", message)) << name;
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(server.DropDatabase(name)) << name;
    EXPECT_FALSE(server.DatabaseExists(name, 0)) << name;
  }
  EXPECT_FALSE(server.CreateDatabase(QString(64, 'a'), "", message));
}

TEST_F(DbServerTest, DatabaseExistsThrowsWhenTheServerCannotBeAsked) {
  server.setServerName("/nonexistent/zavcol/socket");
  EXPECT_THROW(server.DatabaseExists("zavcol", 0), db::DbError);
}

}  // namespace

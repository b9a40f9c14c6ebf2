#include <sys/stat.h>
#include <QFile>
#include "Connection.h"
#include "ConnectionPool.h"
#include "DbServerFixture.h"
#include "basekit_error.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "free_port.h"
#include "password_file.h"

namespace {

TEST(DbServerSettings, DefaultsAndReadBackAsWritten) {
  TempHome home;
  clsDbServer server;
  EXPECT_EQ(server.ServerName(), "");
  EXPECT_EQ(server.UserName(), "");
  EXPECT_EQ(server.LoginPassword(), "");
  EXPECT_FALSE(server.UseSqlExpress());  // the own server only once it was chosen
  EXPECT_EQ(server.ProviderName(), "");
  EXPECT_EQ(server.TlsMode(), basekit::TlsMode::Off);
  EXPECT_EQ(server.CaFile(), "");

  server.SetAppName("ZavTest");
  server.setServerName("office-db:5433");
  server.setUserName("zav_clerk");
  server.setLoginPassword("s3cret: pass\\");
  server.setUseSqlExpress(false);
  server.setProviderName("/opt/pg/bin");
  server.setTlsMode(basekit::TlsMode::Verify);
  server.setCaFile("/etc/office/ca.crt");
  clsDbServer again;
  again.SetAppName("ZavTest");
  EXPECT_EQ(again.ServerName(), "office-db:5433");
  EXPECT_EQ(again.UserName(), "zav_clerk");
  EXPECT_EQ(again.LoginPassword(), "s3cret: pass\\");
  EXPECT_FALSE(again.UseSqlExpress());
  EXPECT_EQ(again.ProviderName(), "/opt/pg/bin");
  EXPECT_EQ(again.TlsMode(), basekit::TlsMode::Verify);
  EXPECT_EQ(again.CaFile(), "/etc/office/ca.crt");

  // The password lives in libpq's password file, closed to others, and nowhere in the settings.
  QFile ini(home.file("settings.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_FALSE(ini.readAll().contains("s3cret"));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(basekit::passwordFilePath()).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  QFile passfile(basekit::passwordFilePath());
  ASSERT_TRUE(passfile.open(QIODevice::ReadOnly));
  EXPECT_EQ(passfile.readAll(), "office-db:5433:*:zav_clerk:s3cret\\: pass\\\\\n");
  passfile.close();

  // Another server's line stays when this one's password changes, and an empty one removes it.
  again.setServerName("other-db");
  again.setLoginPassword("other");
  again.setServerName("office-db:5433");
  again.setLoginPassword("changed");
  EXPECT_EQ(again.LoginPassword(), "changed");
  again.setLoginPassword(QString());
  EXPECT_EQ(again.LoginPassword(), "");
  again.setServerName("other-db");
  EXPECT_EQ(again.LoginPassword(), "other");
  EXPECT_EQ(clsDbServer().ServerName(), "");  // settings are kept per application name
}

TEST(DbServerSettings, AShiftedPasswordOfAnEarlierVersionMovesToThePasswordFile) {
  TempHome home;
  clsDbServer server;
  // What an earlier version wrote: no user of its own, not NT authentication, the password shifted.
  clsSettings::SaveValue("ZavCol", "DbServer", "ServerName", "office-db");
  clsSettings::SaveValue("ZavCol", "DbServer", "NtAuthentication", "False");
  clsSettings::SaveValue("ZavCol", "DbServer", "LoginPassword", clsUtility::EncodePassword("old pass"));
  qunsetenv("PGUSER");
  EXPECT_EQ(server.UserName(), "postgres");  // the role it logged on as
  ASSERT_TRUE(server.MovePasswordOutOfSettings()) << server.ErrorText().toStdString();
  EXPECT_EQ(server.LoginPassword(), "old pass");
  EXPECT_EQ(clsSettings::GetValue("ZavCol", "DbServer", "LoginPassword", "gone"), "gone");
  QFile ini(home.file("settings.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_FALSE(ini.readAll().contains("LoginPassword"));
  EXPECT_TRUE(server.MovePasswordOutOfSettings());  // nothing left to move
  EXPECT_EQ(server.LoginPassword(), "old pass");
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
  clsDbServer other;
  EXPECT_NO_THROW(other.setLoginPassword("pw"));
  EXPECT_TRUE(other.ErrorText().contains("password file")) << other.ErrorText().toStdString();
}

TEST(DbServerConnectionString, MapsSettingsAndDatabaseNames) {
  TempHome home;
  clsDbServer server;
  auto parse = [](const QString& text) { return db::ConnectionString::parse(text); };
  auto office = [](const char* name, const char* user, basekit::TlsMode tls) {
    basekit::ServerSettings settings;
    settings.serverName = QString::fromUtf8(name);
    settings.userName = QString::fromUtf8(user);
    settings.tls = tls;
    settings.caFile = "/etc/office/ca.crt";
    return settings;
  };

  const auto plain = parse(server.ConnectionString("Col_09_001", office("db.example:6543", "", basekit::TlsMode::Off)));
  EXPECT_EQ(plain.value("host"), "db.example");
  EXPECT_EQ(plain.value("port"), "6543");
  EXPECT_EQ(plain.value("dbname"), "col_09_001");
  EXPECT_FALSE(plain.values.contains("user"));  // the system login
  EXPECT_FALSE(plain.values.contains("password"));
  EXPECT_EQ(plain.value("passfile"), basekit::passwordFilePath());
  EXPECT_EQ(plain.value("sslmode"), "prefer");
  EXPECT_FALSE(plain.values.contains("sslrootcert"));
  EXPECT_EQ(plain.value("application_name"), "ZavCol");

  const auto verified = parse(server.ConnectionString("Master", office("host\\SQLEXPRESS", "clerk", basekit::TlsMode::Verify)));
  EXPECT_EQ(verified.value("host"), "host");
  EXPECT_EQ(verified.value("dbname"), "postgres");
  EXPECT_EQ(verified.value("user"), "clerk");
  EXPECT_EQ(verified.value("sslmode"), "verify-full");
  EXPECT_EQ(verified.value("sslrootcert"), "/etc/office/ca.crt");
  EXPECT_EQ(parse(server.ConnectionString("x", office("h", "u", basekit::TlsMode::On))).value("sslmode"), "require");

  const auto copy = parse(server.ConnectionString("Col_09_001_Upt", office("/run/pg", "", basekit::TlsMode::Off)));
  EXPECT_EQ(copy.value("host"), "/run/pg");
  EXPECT_EQ(copy.value("dbname"), "col_09_001");
  EXPECT_EQ(copy.value("options"), "-c search_path=zav_upt");

  // The local server is reached through its own socket folder under the program folder.
  basekit::ServerSettings own = office("(local)", "clerk", basekit::TlsMode::Verify);
  own.useSqlExpress = true;
  const auto local = parse(server.ConnectionString("ZavCol", own));
  EXPECT_TRUE(local.value("host").startsWith(home.path()) || local.value("host").startsWith("/tmp/zavcol-"));
  EXPECT_FALSE(local.values.contains("passfile"));
  EXPECT_FALSE(local.values.contains("sslmode"));
  EXPECT_EQ(local.value("dbname"), "zavcol");
}

TEST(DbServerConnectionString, AStandbyIsNamedBesideThePrimaryAndReportsMayPreferIt) {
  TempHome home;
  // A port from outside never decides which server is meant.
  qputenv("PGPORT", "7777");
  const struct {
    const char* primary;
    const char* standby;
    bool reports;
    const char* hosts;
    const char* ports;
    const char* working;  // target_session_attrs of saves ("": none)
    const char* report;   // and of reports
  } cases[] = {
      {"books.lan", "", false, "books.lan", "5432", "", ""},
      {"books.lan", "", true, "books.lan", "5432", "", ""},  // no standby: reports read the primary
      {"books.lan:6543", "spare.lan", false, "books.lan,spare.lan", "6543,5432", "read-write", "read-write"},
      {"books.lan", "spare.lan:6544", true, "books.lan,spare.lan", "5432,6544", "read-write", "prefer-standby"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.primary) + " / " + c.standby);
    basekit::ServerSettings settings;
    settings.serverName = c.primary;
    settings.standbyName = c.standby;
    settings.reportsFromStandby = c.reports;
    settings.tls = basekit::TlsMode::Verify;
    settings.caFile = "/etc/office/ca.crt";
    const auto working = db::ConnectionString::parse(basekit::connectionStringFor("Col_24_001", settings));
    const auto report = db::ConnectionString::parse(basekit::reportConnectionStringFor("Col_24_001", settings));
    for (const auto* text : {&working, &report}) {
      EXPECT_EQ(text->value("host"), c.hosts);
      EXPECT_EQ(text->value("port"), c.ports);
      // Both servers are verified against the same CA, each by its own name.
      EXPECT_EQ(text->value("sslmode"), "verify-full");
      EXPECT_EQ(text->value("sslrootcert"), "/etc/office/ca.crt");
      EXPECT_EQ(text->value("dbname"), "col_24_001");
    }
    EXPECT_EQ(working.value("target_session_attrs"), c.working);
    EXPECT_EQ(report.value("target_session_attrs"), c.report);
  }
  qunsetenv("PGPORT");

  // The stored settings come back as written.
  clsDbServer server;
  server.setStandbyName("spare.lan:6544");
  server.setReportsFromStandby(true);
  EXPECT_EQ(clsDbServer().StandbyName(), "spare.lan:6544");
  EXPECT_TRUE(clsDbServer().Settings().reportsFromStandby);
  // The program's own server has no standby whatever is stored.
  basekit::ServerSettings own = server.Settings();
  own.useSqlExpress = true;
  EXPECT_FALSE(db::ConnectionString::parse(basekit::reportConnectionStringFor("zavcol", own)).values.contains("target_session_attrs"));
}

TEST_F(DbServerTest, TestConnectionAnswersForEachKindOfSettingsWithItsReason) {
  basekit::ServerSettings settings = server.Settings();
  EXPECT_TRUE(server.TestConnection(settings)) << server.ErrorText().toStdString();
  EXPECT_TRUE(server.ErrorText().isEmpty());

  const struct {
    const char* serverName;
    const char* userName;
    const char* reason;  // a part of ErrorText
  } cases[] = {
      {"   ", "", "The server's host name is empty.."},
      {"/nonexistent/zavcol/socket", "",
       "Office server /nonexistent/zavcol/socket, port 5432: stopped: no server listens in that folder on that port."},
      // An address nobody answers at gives up within its timeout (or is refused at once,
      // depending on the network), naming the host.
      {"192.0.2.1", "", "192.0.2.1"},
      {"no-such-host.invalid", "",
       "Office server no-such-host.invalid, port 5432: unknown host: the name is not known on this network."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serverName);
    basekit::ServerSettings wrong = settings;
    wrong.serverName = QString::fromUtf8(c.serverName);
    wrong.userName = QString::fromUtf8(c.userName);
    EXPECT_FALSE(server.TestConnection(wrong));
    EXPECT_TRUE(server.ErrorText().contains(QString::fromUtf8(c.reason))) << server.ErrorText().toStdString();
  }
  // An office server and its standby, each failing its own way: each named with its own reason.
  basekit::ServerSettings pair = settings;
  const QString closed = QString::number(testsupport::freeTcpPort());
  pair.serverName = "localhost:" + closed;
  pair.standbyName = "no-such-host.invalid";
  EXPECT_FALSE(server.TestConnection(pair));
  EXPECT_EQ(server.ErrorText(), "Office server localhost, port " + closed +
                                    ": refused: nothing listens on that port (the server is stopped, or the port is "
                                    "wrong).\nStandby no-such-host.invalid, port 5432: unknown host: the name is not "
                                    "known on this network.\nThese settings reach no server that takes saves..");
  // A login the server does not take: the reason names the user, the server's own text is kept.
  settings.userName = "zavcol_no_such_role";
  EXPECT_FALSE(server.TestConnection(settings, "wrong"));
  EXPECT_TRUE(server.ErrorText().contains("\"zavcol_no_such_role\"")) << server.ErrorText().toStdString();
  EXPECT_TRUE(server.ServerText().contains("zavcol_no_such_role")) << server.ServerText().toStdString();
}

TEST_F(DbServerTest, APasswordWithAQuoteABackslashAndABlankStillConnects) {
  // libpq itself must read the quoted password back, or the whole string is refused.
  basekit::ServerSettings settings = server.Settings();
  settings.userName = db::ConnectionString::parse(testsupport::serverConnectionString()).value("user");
  if (settings.userName.isEmpty()) GTEST_SKIP() << "the server named by PGHOST checks passwords of its own";
  EXPECT_TRUE(server.TestConnection(settings, "it's a \\ pass")) << server.ErrorText().toStdString();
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

#include "company_fixture.h"

#include "ConnectionPool.h"
#include "ConnectionString.h"
#include "TestDatabase.h"
#include "clsDbServer.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "shell/globals.h"

namespace {

// Shared by every test that creates or drops the register database.
constexpr int RegisterLockKey = 0x5A41;

}  // namespace

void CompanyTest::SetUp() {
  hadHome_ = qEnvironmentVariableIsSet("ZAVCOL_HOME");
  previousHome_ = qgetenv("ZAVCOL_HOME");
  qputenv("ZAVCOL_HOME", home_.path().toUtf8());

  const db::ConnectionString test = db::ConnectionString::parse(testsupport::serverConnectionString());
  QString host = test.value("host");
  if (host.isEmpty()) host = qEnvironmentVariable("PGHOST", "localhost");
  QString port = test.value("port");
  if (port.isEmpty()) port = qEnvironmentVariable("PGPORT");
  const QString server = port.isEmpty() ? host : host + ":" + port;
  clsDbServer& shared = clsDbServer::shared();
  shared.setServerName(server);
  shared.setNtAuthentication(true);
  shared.setUseSqlExpress(false);
  gServerName = server;
  gUseNtAuth = true;
  gServerPassword.clear();
  gUseSqlExpress = false;
  gProvider.clear();
  gDataPath.clear();
  gCnnStr.clear();
  gForceUpgrade = false;
  gUserSno = 0;
  gCompany.reset();

  lock_.open(testsupport::serverConnectionString());
  lock_.execute("SELECT pg_advisory_lock($1)", {db::Value::integer(RegisterLockKey)});
  dropCompanyDatabases();
}

void CompanyTest::TearDown() {
  gCompany.reset();
  gCnnStr.clear();
  db::ConnectionPool::instance().clear();
  dropCompanyDatabases();
  lock_.close();
  if (hadHome_)
    qputenv("ZAVCOL_HOME", previousHome_);
  else
    qunsetenv("ZAVCOL_HOME");
}

void CompanyTest::dropCompanyDatabases() {
  db::ConnectionPool::instance().clear();
  db::Recordset names = lock_.execute(
      "SELECT datname FROM pg_database WHERE datname = 'zavcol' OR datname LIKE 'col\\_%'");
  for (names.MoveFirst(); !names.Eof(); names.MoveNext())
    lock_.execute("DROP DATABASE " + names.Fields(0).toText() + " WITH (FORCE)");
}

db::Recordset CompanyTest::query(const QString& database, const QString& sql, const db::Params& params) {
  db::Connection connection;
  connection.open(testsupport::serverConnectionString(database));
  return connection.execute(sql, params);
}

void CompanyTest::exec(const QString& database, const QString& sql) {
  db::Connection connection;
  connection.open(testsupport::serverConnectionString(database));
  connection.executeScript(sql);
}

bool CompanyTest::databaseExists(const QString& database) {
  return lock_.execute("SELECT 1 FROM pg_database WHERE datname = $1", {db::Value::text(database)}).RecordCount() > 0;
}

QVariant CompanyTest::value(const QString& database, const QString& sql) {
  db::Recordset rows = query(database, sql);
  EXPECT_EQ(rows.RecordCount(), 1) << sql.toStdString();
  if (rows.RecordCount() == 0) return {};
  rows.MoveFirst();
  return rows.Fields(0).value();
}

void CompanyTest::addRegisterRow(int number, const QString& name, bool hide, bool group) {
  query("zavcol",
        "INSERT INTO Company (c_No, c_Name, c_mName, c_From, c_To, c_File, c_MainVersion, c_Hide, c_Group) "
        "VALUES ($1, $2, upper($2), 45383, 45747, 'Col_24_' || $1, 2, $3, $4)",
        {db::Value::integer(number), db::Value::text(name), db::Value::boolean(hide), db::Value::boolean(group)});
}

void CompanyTest::fillCompany(clsGenCompany& company, int compNo, int year, const QString& name) {
  const core::DayNumber from = core::toDayNumber(QDate(year, 4, 1));
  const core::DayNumber to = core::toDayNumber(QDate(year + 1, 3, 31));
  company.setCompNo(compNo);
  company.setName(name);
  company.setmName(clsUtility::KeyText(name));
  company.setPrintName(name);
  company.setCompFrom(from);
  company.setCompTo(to);
  company.setYearFrom(from);
  company.setYearTo(to);
  company.setBookFrom(from);
  company.setStPre("TIN No.");
  company.setCstPre("CST No.");
}

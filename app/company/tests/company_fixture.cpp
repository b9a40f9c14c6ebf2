#include "company_fixture.h"

#include "TestDatabase.h"
#include "company_versions.h"

void CompanyTest::SetUp() { sandbox_ = std::make_unique<CompanySandbox>(); }

void CompanyTest::TearDown() { sandbox_.reset(); }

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
  return sandbox_->server().execute("SELECT 1 FROM pg_database WHERE datname = $1", {db::Value::text(database)}).RecordCount() > 0;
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
        "VALUES ($1, $2, upper($2), 45383, 45747, 'Col_24_' || $1, $5, $3, $4)",
        {db::Value::integer(number), db::Value::text(name), db::Value::boolean(hide), db::Value::boolean(group),
         db::Value::integer(company::MainVersion)});
}

void CompanyTest::fillCompany(clsGenCompany& company, int compNo, int year, const QString& name) {
  fillSandboxCompany(company, compNo, year, name);
}

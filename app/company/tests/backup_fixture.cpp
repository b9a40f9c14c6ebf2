/*
 * Builds small company databases on the test server and puts the application into the state of an
 * open company with a logged-in user. makeCompany leaves a marker text in the Probe table;
 * setProbe changes it and probe reads it back, so a test can tell backed-up content from later
 * changes. openAsUser fills the application's globals and reloads the menus, and TearDown clears
 * those globals before the base fixture ends.
 */
#include "backup_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>
#include "key_driver.h"
#include "TestDatabase.h"
#include "clsGenCompany.h"
#include "schema/clsGenTableCreate.h"
#include "clsMainDataBase.h"
#include "company_connection.h"
#include "Men.h"
#include "clsAppUser.h"
#include "shell/MdiMen.h"
#include "shell/globals.h"
#include "shell/helpers.h"

// A failed ASSERT leaves this function but not the calling test, which runs on unless it checks
// for the failure itself.
void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

BackupSetTest::Company BackupSetTest::makeCompany(int no, int year, const QString& name, bool hidden) {
  if (!databaseExists("zavcol")) {
    clsMainDataBase registerDb;
    EXPECT_TRUE(registerDb.Create("ZavCol", false)) << registerDb.SQLError().toStdString();
  }
  const QDate from(year, 4, 1);
  const Company made{no, name, clsGenCompany::MakeFileName(core::toDayNumber(from), no)};
  // The name goes in unquoted, so PostgreSQL folds it to lower case. That is why the queries below
  // connect with toLower() while the stored rows keep the mixed-case name.
  query("postgres", "CREATE DATABASE " + made.database);
  EXPECT_TRUE(clsGenTableCreate().CreateTBL(company::connectionString(made.database)));
  // Both INSERTs below share these seven values, so their order must match $1 to $7 in each. The
  // year ends the day before the next 1 April: for 2024 it runs from 1 April 2024 to 31 March
  // 2025.
  const db::Params row{db::Value::integer(no), db::Value::text(name), db::Value::text(made.database),
                       db::Value::integer(core::toDayNumber(from)), db::Value::integer(core::toDayNumber(from.addYears(1)) - 1),
                       db::Value::integer(core::toDayNumber(from.addDays(10))), db::Value::boolean(hidden)};
  query(made.database.toLower(),
        "INSERT INTO GenCompany (C_No, C_Name, C_mName, C_SelName, C_SelmName, C_PrintName, C_ShortName, "
        "C_From, C_To, C_Bfrom, C_YearFrom, C_YearTo, C_lDo, C_lEntry, C_Add1, C_Add2, C_Add3, C_Add4, C_Add5, "
        "C_Ph1, C_StPre, C_St, C_CstPre, C_Cst, C_File, C_MainVersion, C_Version, C_Pass, C_Group, C_Hide) "
        "VALUES ($1, $2, upper($2), $2, upper($2), $2, 'Short', $4, $5, $6, $4, $5, $4, $4, 'Street 1', 'Town', "
        "' ', ' ', ' ', '12345', 'TIN No.', 'T1', 'CST No.', 'C1', $3, 2, 72, 'pw', false, $7)",
        row);
  query(made.database.toLower(), "CREATE TABLE Probe (v text)");
  query(made.database.toLower(), "INSERT INTO Probe VALUES ('as backed up')");
  query("zavcol",
        "INSERT INTO Company (c_No, c_Name, c_File, c_From, c_To, c_Bfrom, c_MainVersion, c_Version, c_Hide) "
        "VALUES ($1, $2, $3, $4, $5, $6, 2, 72, $7)",
        row);
  return made;
}

void BackupSetTest::openAsUser(const Company& company) {
  gCompany->setNo(company.no);
  gCompany->setName(company.name);
  gCompany->setFile(company.database);
  gCnnStr = company::connectionString(company.database);
  gCurUser = std::make_shared<clsAppUser>();
  gCurUser->SecurityType().setAccessLevel(0);  // as the login finds a built-in user
  gUserSno = 1;
  ReloadMenus();
  ASSERT_TRUE(menusOn());
}

bool BackupSetTest::menusOn() {
  const vorn::Men& bar = MdiMen::instance().Men();
  return bar.GetEnabled(QStringLiteral("mEntry")) && bar.GetEnabled(QStringLiteral("mMas")) &&
         bar.GetEnabled(QStringLiteral("mRep"));
}

// The globals are emptied before ReloadMenus, so the menus are rebuilt for no open company. The
// base TearDown comes last because it gives up the sandbox.
void BackupSetTest::TearDown() {
  gUserSno = 0;
  gCurUser.reset();
  gCnnStr.clear();
  gCompany.reset();
  ReloadMenus();
  CompanyTest::TearDown();
}

// An aggregate without grouping gives one row even for an empty table, so value()'s one-row check
// holds. Several rows would show up joined by commas.
QString BackupSetTest::probe(const QString& database) {
  return value(database.toLower(), "SELECT string_agg(v, ',') FROM Probe").toString();
}

void BackupSetTest::setProbe(const QString& database, const QString& text) {
  query(database.toLower(), "UPDATE Probe SET v = $1", {db::Value::text(text)});
}

// The counter is static, so folder names keep counting up across the tests of one process.
QString BackupSetTest::awkwardFolder() {
  static int count = 0;
  const QString folder = folders_.filePath(QString("it's a backup %1").arg(++count));
  QDir().mkpath(folder);
  return folder + "/";
}

void BackupSetTest::pressTwice(QWidget& screen, QWidget* button) {
  screen.show();
  screen.activateWindow();
  // The window must be active before the button takes the focus, or the typed keys would not reach
  // it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  button->setFocus();
  testsupport::typeKeys("{Enter}{Enter}");
}

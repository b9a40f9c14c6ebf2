/*
 * Makes the company the roads work in, then answers queries on what the program wrote there. The
 * constructor goes in a fixed order: the company is saved and opened, which gives gCnnStr its
 * value; the branch, ledgers and clerk go in through that string; then the globals and pooled
 * connections are let go. companyCnn_ keeps its own copy of the string, so value() still reaches
 * the company afterwards. A step whose result is checked stops the work by throwing.
 */
#include "shipped_book.h"

#include <stdexcept>
#include <QDir>
#include "ConnectionPool.h"
#include "TestDatabase.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "company_book.h"
#include "company_opening.h"
#include "company_versions.h"
#include "menu_tree.h"
#include "screen_fixture.h"
#include "shell/globals.h"

namespace roads {
namespace {

constexpr int CompanyNo = 7;

// The financial year holding today, as a clerk's book is: the clerk may not enter back-dated work.
int yearOfToday() {
  // 31 March 2026 gives 2025, and 1 April 2026 gives 2026.
  const QDate today = QDate::currentDate();
  return today.month() >= 4 ? today.year() : today.year() - 1;
}

// Thrown inside the constructor, so ~ShippedBook() does not run, but the members already built,
// sandbox_ among them, are destroyed.
void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

// A clerk's rights: every item of the Entry, Master and Report menus, and the change of period.
int saveClerkType() {
  clsSecurityType type;
  type.setSecName(QStringLiteral("Clerk"));
  type.setSecMName(clsUtility::KeyText(type.SecName()));
  type.setAccessLevel(1);
  for (const MenuItemRow& row : menuTree()) {
    const QString key = QString::fromLatin1(row.key);
    // The menus are matched by prefix, so an item added to them later is granted too; the change
    // of period is matched by its whole key.
    if (key.startsWith(QLatin1String("mEntry")) || key.startsWith(QLatin1String("mMas")) ||
        key.startsWith(QLatin1String("mRep")) || key == QLatin1String("mComp_Alt"))
      type.Rights().Add(0, key, clsUtility::KeyText(key), true);
  }
  // Stored through gCnnStr, so the company must be open when this is called.
  if (!type.Save(gCnnStr, 0)) fail(QStringLiteral("The clerk's rights were not stored: ") + type.ErrorText());
  return type.SecSno();
}

// No row gives an empty string, which number() turns into 0.
QString firstValue(const QString& cnn, const QString& sql, const db::Params& params) {
  db::Connection connection;
  connection.open(cnn);
  db::Recordset rows = connection.execute(sql, params);
  if (rows.RecordCount() == 0) return {};
  rows.MoveFirst();
  return rows.Fields(0).toText();
}

}  // namespace

ShippedBook::ShippedBook() : year_(yearOfToday()) {
  // Year 2026 and company 7 give "Col_26_007". openCompany below is handed this name, not one read
  // back from the saved record.
  databaseName_ = QStringLiteral("Col_%1_%2").arg(year_ % 100, 2, 10, QChar(u'0')).arg(CompanyNo, 3, 10, QChar(u'0'));
  clsGenCompany& company = *gCompany;
  fillSandboxCompany(company, CompanyNo, year_, QStringLiteral("ஏழாம் நிதி நிறுவனம்"));
  company.setPassword(clsGenCompany::StoredPassword(QStringLiteral("seven")));
  if (!company.Save()) fail(QStringLiteral("The company was not stored: ") + company.SQLError());
  gCompany.reset();
  gCnnStr.clear();
  QString error;
  if (!company::openCompany({CompanyNo, databaseName_, company::MainVersion, false}, nullptr, nullptr,
                            [] { return true; }, &error))
    fail(QStringLiteral("The company did not open: ") + error);
  // Copied now, because gCnnStr is cleared at the end.
  companyCnn_ = gCnnStr;
  if (saveSandboxBranch(QStringLiteral("TWN"), QStringLiteral("Town")) <= 0) fail(QStringLiteral("No second branch"));
  devtools::CompanyBook book(gCnnStr);
  book.addArea(devtools::MainBranch, QStringLiteral("Bazaar"), 1, 3);
  book.addAgent(devtools::MainBranch, QStringLiteral("Velu"));
  // The bookkeeper's supplier, kept bill by bill, and what is bought from him.
  book.addLedger(devtools::MainBranch, QStringLiteral("Ravi Traders"), 21, true);
  book.addLedger(devtools::MainBranch, QStringLiteral("Stock Purchase"), 25);
  // saveClerkType() runs first, as its number is the type the user is stored with.
  const int clerk = saveSandboxUser(QStringLiteral("Selvam"), QStringLiteral("selvam"), saveClerkType(), 1, &error);
  if (clerk <= 0) fail(QStringLiteral("The clerk was not stored: ") + error);
  db::Connection connection;
  connection.open(gCnnStr);
  connection.execute(QStringLiteral("INSERT INTO GenUser_Branch (User_Sno, Branch_Sno) VALUES ($1, 1)"),
                     {db::Value::integer(clerk)});
  // The bookkeeper keeps bills against ledgers.
  connection.execute(QStringLiteral("UPDATE AccSetup_Table SET BillWiseDetails = true"));
  // Closed by hand, since it would otherwise stay open past the clearing of the pool below.
  connection.close();
  // The program opens the company itself: nothing of this process holds it.
  gCompany.reset();
  gCnnStr.clear();
  db::ConnectionPool::instance().clear();
}

ShippedBook::~ShippedBook() = default;

// Read from the environment at each call; empty when the variable is not set.
QString ShippedBook::home() const { return qEnvironmentVariable("ZAVCOL_HOME"); }

QString ShippedBook::value(const QString& sql, const db::Params& params) { return firstValue(companyCnn_, sql, params); }

QString ShippedBook::registerValue(const QString& sql, const db::Params& params) {
  return firstValue(testsupport::serverConnectionString(QStringLiteral("zavcol")), sql, params);
}

}  // namespace roads

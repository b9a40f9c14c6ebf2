/*
 * Prepares a company for voucher tests and gives them two ways in: post stores a voucher directly
 * through the engine, and openEntry works through the real screen. SetUp first lets the base make
 * the database and logs in, then fixes the global settings and adds four ledgers whose serials the
 * tests use in their lines. TearDown closes the voucher windows before the base takes the database
 * down, and puts back the globals that would reach the next test.
 */
#include "voucher_fixture.h"
#include <QApplication>
#include <QDate>
#include "clsAccSetup.h"
#include "clsBills.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsVoucher.h"
#include "frmAccVoucher_Cre.h"
#include "globals.h"
#include "key_driver.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"

namespace vouchertest {

core::DayNumber day(int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); }

void VoucherFixture::SetUp() {
  MastersFixture::SetUp();
  logIn(loanstest::MainBranch);
  day_ = day(2024, 5, 10);
  gGenSetup->setLastEntryDt(true);
  // The company's entry date is pinned to 10 May 2024, so results do not depend on the day the
  // tests run.
  gCompany->setlEntry(day_);
  gAccountsType = 0;
  gAccSetup->setUseToBy(false);
  gAccSetup->setLineNarration(false);
  bank_ = addLedger(QStringLiteral("City Bank"), 23, false);
  party_ = addLedger(QStringLiteral("Ravi Traders"), 21, true);
  income_ = addLedger(QStringLiteral("Commission"), 26, false);
  expense_ = addLedger(QStringLiteral("Rent"), 27, false);
  activateMainWindow();
}

void VoucherFixture::TearDown() {
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->objectName().startsWith(QStringLiteral("frmAccVoucher"))) closeScreen(widget);
  frmAccVoucher_Cre::setPrintFailureForTest(QString());
  gAccountsType = 0;
  MastersFixture::TearDown();
}

int VoucherFixture::addLedger(const QString& name, int group, bool billWise) {
  const int sno = database_.intValue(QStringLiteral("SELECT Stp_LedgerInsert(0,$1,'','',0,'','',$2,0,0,0,0,0,0,0,0,1,0,"
                                                    "0,'','','','','',1,1,'')"),
                                     {db::Value::text(name), db::Value::integer(group)});
  // The bill-wise flag is set by a separate update after the insert, so the serial must be known
  // first.
  database_.exec(QStringLiteral("UPDATE AccLedger_Master SET Led_ByBill = %1 WHERE Led_Sno = %2")
                     .arg(billWise ? "true" : "false")
                     .arg(sno));
  return sno;
}

// Takes the lowest serial among the branch's series that are not suspense, so the choice stays the
// same from run to run.
int VoucherFixture::seriesOf(int type) {
  return database_.intValue(QStringLiteral("SELECT Series_Sno FROM AccVchSeries_Table WHERE Branch_Sno = 1 "
                                           "AND VchType_Sno = $1 AND NOT Suspense ORDER BY Series_Sno LIMIT 1"),
                            {db::Value::integer(type)});
}

void VoucherFixture::setMethod(int series, int method, bool allowDuplicate) {
  database_.exec(QStringLiteral("UPDATE AccVchSeries_Table SET NumMethod = %1, AllowDuplicate = %2 WHERE Series_Sno = %3")
                     .arg(method)
                     .arg(allowDuplicate ? "true" : "false")
                     .arg(series));
}

int VoucherFixture::post(int type, const std::vector<Line>& lines, core::DayNumber date, const QString& narration,
                         int series) {
  clsVoucher voucher;
  voucher.setVchType(type);
  voucher.setSeriesSno(series == 0 ? seriesOf(type) : series);
  voucher.setVchDate(date);
  voucher.setNarration(narration);
  voucher.setUserSno(1);
  int row = 1;
  for (const Line& line : lines) {
    auto ledger = std::make_shared<clsLedger>();
    ledger->setLedSno(line.led);
    auto bills = std::make_shared<clsBills>();
    // Each line carries one bill for its full amount, whether or not its ledger is bill-wise.
    bills->Add(line.led, row, date, 0, QString(), QString(), 0, line.credit, line.debit, 1, QStringLiteral("1"));
    voucher.Entries().Add(row, ledger, line.credit, line.debit, 0, QString(), bills, QString::number(row));
    // Lines stand two rows apart, as in the entry grid: three lines take rows 1, 3 and 5.
    row += 2;
  }
  int alter = 0;
  int sno = 0;
  voucher.Save(cnn(), alter, sno);
  // A failed save marks the test as failed but lets it go on, and the caller then gets 0.
  EXPECT_NE(sno, 0) << voucher.ErrorText().toStdString();
  return sno;
}

frmAccVoucher_Cre& VoucherFixture::openEntry(int alterSno) {
  auto& entry = newScreen<frmAccVoucher_Cre>();
  // The serial must be set before the window shows; 0 opens a new voucher. The second loop run
  // gives work posted during the first its turn.
  entry.setAlterSno(alterSno);
  showScreen(&entry);
  testsupport::letLoopRun();
  testsupport::letLoopRun();
  return entry;
}

std::vector<frmAccVoucher_Cre*> VoucherFixture::openEntries() {
  std::vector<frmAccVoucher_Cre*> found;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* entry = qobject_cast<frmAccVoucher_Cre*>(widget); entry && entry->isVisible()) found.push_back(entry);
  return found;
}

}  // namespace vouchertest

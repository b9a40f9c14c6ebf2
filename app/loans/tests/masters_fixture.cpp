/*
 * Sets up and clears away the world a masters test runs in: a database with two branches, a
 * private home folder, and the program's global objects as a login would leave them. SetUp only
 * redirects the home folder; a test then calls logIn, which fills the globals the screens read,
 * and TearDown empties them again so that the next test starts clean. The other helpers post
 * vouchers and drive the screens by sending keys to the focused widget or by acting on a dialog
 * while it blocks its caller.
 */
#include "masters_fixture.h"
#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include "key_driver.h"
#include "Mdi.h"
#include "clsLedger.h"
#include "clsVoucher.h"
#include "Command.h"
#include "Recordset.h"
#include "TransactionScope.h"
#include "WhenShown.h"
#include "basekit_error.h"
#include "branch_setup.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "company_build.h"
#include "globals.h"

namespace loanstest {

// When a libpq connection string names the host twice, the later one counts, so connections opened
// from now on look for a socket folder that does not exist. The destructor puts the old string
// back.
ServerGone::ServerGone() : reachable_(gCnnStr) { gCnnStr = reachable_ + QStringLiteral(" host=/nonexistent"); }

ServerGone::~ServerGone() { gCnnStr = reachable_; }
namespace {

int townLedger(const QString& cnn) {
  db::Command ledger(cnn);
  ledger.executeStatement(QStringLiteral("SELECT Stp_LedgerInsert(0,'Town Account','TOWNACCOUNT','',0,'','',8,0,0,0,0,0,1,"
                                         "0,0,0,0,0,'','','','','',1,1,'')"),
                          {});
  auto found = ledger.executeStatement(QStringLiteral("SELECT Led_Sno FROM AccLedger_Master WHERE Led_Name = 'Town Account'"), {});
  // Anything but exactly one ledger of that name is an error, as its key goes into the new branch.
  if (!found || found->RecordCount() != 1) throw basekit::Error(QStringLiteral("ledger Town Account: ") + ledger.SQLError());
  found->MoveFirst();
  return found->Fields(0).toInt();
}

}  // namespace

// Returns an empty string on success and otherwise the reason. The town branch must receive the
// number the tests use as TownBranch, so a different number counts as failure.
QString buildLoanCompany(const QString& cnn) {
  try {
    company::buildCompanyDatabase(cnn);
    db::TransactionScope scope(cnn);
    clsBranch town = company::newBranch(QStringLiteral("TWN"), QStringLiteral("Town"), townLedger(cnn));
    if (company::addBranch(cnn, town) != TownBranch) return QStringLiteral("branch Town did not get its number");
    return scope.commit() ? QString() : QStringLiteral("branch Town was not committed");
  } catch (const basekit::Error& error) {
    return error.text();
  }
}

void MastersFixture::SetUp() {
  previousHome_ = qgetenv("ZAVCOL_HOME");
  qputenv("ZAVCOL_HOME", home_.path().toUtf8());
  gReloadLists = false;
}

// Closed screens are flushed first, while the shared objects and globals they may use still exist.
void MastersFixture::TearDown() {
  flushClosedScreens();
  releaseSharedObjects();
  gBranch.reset();
  gLoanSetup.reset();
  gCnnStr.clear();
  gUserSno = 0;
  gAccountsType = 0;
  gReloadLists = false;
  gNewMasterName.clear();
  gNewMasterSno = 0;
  gMsfSettingsKey.clear();
  gEdSettingsKey.clear();
  qputenv("ZAVCOL_HOME", previousHome_);
}

void MastersFixture::logIn(int branch, int user) {
  gCnnStr = cnn();
  gCompany.reset();
  gCompany->setName(QStringLiteral("Masters"));
  gCompany->setPrintName(QStringLiteral("Masters Finance"));
  gCompany->setBookFrom(core::toDayNumber(QDate(2024, 4, 1)));
  gCompany->setYearFrom(core::toDayNumber(QDate(2024, 4, 1)));
  gCompany->setYearTo(core::toDayNumber(QDate(2025, 3, 31)));
  bool found = false;
  gBranch.reset();
  gBranch->Load(gCnnStr, branch, found);
  // A failed assertion leaves only logIn, not the test that called it; the user and settings keys
  // below then stay unset.
  ASSERT_TRUE(found) << "branch " << branch;
  LoadBranchSetup();
  gCurUser = std::make_shared<clsAppUser>();
  // As the login finds them: the built-in users have every right and are not limited in dates.
  if (user <= 2) gCurUser->SecurityType().setAccessLevel(0);
  gUserSno = user;
  gMsfSettingsKey = QStringLiteral("MastersMsf");
  gEdSettingsKey = QStringLiteral("MastersEd");
}

// Gives the lowest-numbered series of voucher type 3, the type postJournal saves, so the result
// can be passed straight to it.
int MastersFixture::journalSeries(int branch, bool suspense) {
  return database_.intValue(QStringLiteral("SELECT Series_Sno FROM AccVchSeries_Table WHERE Branch_Sno = $1 "
                                           "AND VchType_Sno = 3 AND Suspense = $2 ORDER BY Series_Sno LIMIT 1"),
                            {db::Value::integer(branch), db::Value::boolean(suspense)});
}

// Posts one amount between two ledgers: the first entry carries it in one money column, the second
// in the other, so both sides balance. The ledger objects hold just their key.
void MastersFixture::postJournal(int cr, int dr, core::DayNumber date, core::Money amount, int series) {
  const auto ledger = [](int sno) {
    auto l = std::make_shared<clsLedger>();
    l->setLedSno(sno);
    return l;
  };
  clsVoucher voucher;
  voucher.setVchType(3);
  voucher.setSeriesSno(series);
  voucher.setVchDate(date);
  voucher.setUserSno(1);
  voucher.Entries().Add(1, ledger(cr), amount, core::Money(), 0, "", nullptr, "");
  voucher.Entries().Add(2, ledger(dr), core::Money(), amount, 0, "", nullptr, "");
  int alter = 0;
  int sno = 0;
  voucher.Save(cnn(), alter, sno);
  ASSERT_NE(sno, 0) << voucher.ErrorText().toStdString();
}

void MastersFixture::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "no widget has the focus";
  QTest::keyClick(target, key, modifiers);
  QCoreApplication::processEvents();
}

void MastersFixture::type(const QString& text) {
  for (const QChar c : text) {
    // The focus is looked up again for every letter, because a letter may open a list or move the
    // focus.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    // Letters of other scripts go as the key driver types them; QTest knows ASCII keys only.
    if (c.unicode() >= 0x80)
      testsupport::typeKeys(QString(c));
    else
      QTest::keyClicks(target, QString(c));
    QCoreApplication::processEvents();
  }
}

// Must be called before the code that opens the dialog, since a modal dialog blocks its caller and
// only timers run meanwhile. It looks every 10 ms and gives up after 200 failed looks, about two
// seconds.
void MastersFixture::whenShown(std::function<QDialog*()> find, std::function<void(QDialog&)> steps) {
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [find, steps, tries, poll] {
    QDialog* dialog = find();
    if (dialog && dialog->isVisible()) {
      testsupport::makeActive(*dialog);
      steps(*dialog);
      // A test never waits on a modal box: one the steps left open fails and is closed.
      QTimer::singleShot(5000, dialog, [guard = QPointer<QDialog>(dialog)] {
        if (!guard || !guard->isVisible()) return;
        ADD_FAILURE() << "the dialog stayed open after its steps";
        guard->reject();
      });
      *poll = nullptr;  // ends the cycle the lambda holds on itself
      return;
    }
    if (++*tries > 200) {
      ADD_FAILURE() << "the dialog did not come up";
      if (dialog) dialog->reject();
      *poll = nullptr;
      return;
    }
    QTimer::singleShot(10, *poll);
  };
  // The timer receives a copy of the function, so clearing *poll from inside does not destroy the
  // one that is running.
  QTimer::singleShot(0, *poll);
}

// Qt gives keyboard focus only within an active window, so tests that press keys wait here until
// activation has really happened.
void MastersFixture::activateMainWindow() {
  Mdi& main = Mdi::instance();
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
}

}  // namespace loanstest

#pragma once
// A company database with its general, accounts and loan parts and their default rows, a
// second branch "Town", a private program folder and scripted prompts; logIn sets the globals
// as the branch choice at login does, without its popup.
#include <functional>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QTemporaryDir>
#include "DayNumber.h"
#include "Money.h"
#include "ScriptedPrompts.h"
#include "TestDatabase.h"

namespace loanstest {

constexpr int MainBranch = 1;
constexpr int TownBranch = 2;

// The company database as company creation builds it, plus branch "Town"; an error text, or "".
QString buildLoanCompany(const QString& cnn);

// While it lives, the open company's server is out of reach as a stopped one is to a desk:
// every connection refused (gCnnStr names a server that is not there).
class ServerGone {
public:
  ServerGone();
  ~ServerGone();
  ServerGone(const ServerGone&) = delete;
  ServerGone& operator=(const ServerGone&) = delete;

private:
  QString reachable_;
};

class MastersFixture : public ::testing::Test {
protected:
  MastersFixture() = default;
  // A fixture on a company of its own: `build` fills the template named `key` once per binary.
  MastersFixture(const QString& key, const testsupport::ScratchDatabase::TemplateBuild& build)
      : database_(key, build) {}

  void SetUp() override;
  void TearDown() override;

  // The globals of a user logged in to a branch: gCnnStr, gCompany (a year from 1 April 2024),
  // gBranch, the three settings, gUserSno, gCurUser and the two layout keys.
  void logIn(int branch, int user = 1);
  // Screens closed by the code go at the next turn of the event loop.
  static void flushClosedScreens() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  QString cnn() const { return database_.connectionString(); }
  // The journal series of a branch in the original or the suspense book.
  int journalSeries(int branch, bool suspense);
  // Posts a journal voucher: amount credited to cr and debited to dr.
  void postJournal(int cr, int dr, core::DayNumber date, core::Money amount, int series);

  // Keys as a person types them: each goes to the widget that has the focus, and the event
  // loop runs after each one.
  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  static void type(const QString& text);
  // Runs the steps once the dialog that `find` answers is up and active, while a modal wait
  // runs; after two seconds without it the test fails and the dialog is closed, so no test
  // waits forever.
  static void whenShown(std::function<QDialog*()> find, std::function<void(QDialog&)> steps);
  // Shows the main window and makes it active, so keys reach the screens.
  static void activateMainWindow();

  QTemporaryDir home_;
  QByteArray previousHome_;
  testsupport::ScratchDatabase database_{QStringLiteral("loan_masters"), buildLoanCompany};
  testsupport::ScopedPrompts prompts_;
};

}  // namespace loanstest

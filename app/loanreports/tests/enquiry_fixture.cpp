/*
 * Puts the application into a logged-in state before a test and takes it down afterwards. SetUp
 * points the program at a private home folder, logs in to branch 1 and waits for the main window
 * to become active. The login lives in process-wide globals, so TearDown clears those a later test
 * must not inherit. The other methods add loans, run commands and read back open screens or
 * printed text.
 */
#include "enquiry_fixture.h"
#include <QApplication>
#include <QTest>
#include "Mdi.h"
#include "branch_setup.h"
#include "clsAccSetup.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "globals.h"
#include "key_driver.h"
#include "print_document.h"
#include "print_sink.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"

namespace enquirytest {

void EnquiryFixture::SetUp() {
  previousHome_ = qgetenv("ZAVCOL_HOME");
  qputenv("ZAVCOL_HOME", home_.path().toUtf8());
  gReloadLists = false;
  logIn(1);
  Mdi& main = Mdi::instance();
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
}

void EnquiryFixture::TearDown() {
  closeOtherScreens();
  testsupport::letLoopRun();
  // Qt holds back deleteLater until a suitable event loop gets control, so the pending deletions
  // are forced here, while the globals cleared below still hold the login.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  releaseSharedObjects();
  gBranch.reset();
  gAccSetup->setMultiBranch(false);
  gLoanSetup.reset();
  gCnnStr.clear();
  gUserSno = 0;
  gReloadLists = false;
  gMsfSettingsKey.clear();
  qputenv("ZAVCOL_HOME", previousHome_);
}

void EnquiryFixture::logIn(int branch) {
  gCnnStr = book_.cnn();
  gCompany.reset();
  gCompany->setName(QStringLiteral("Report Book"));
  gCompany->setPrintName(QStringLiteral("Book Finance"));
  gCompany->setAdd1(QStringLiteral("1 Main Rd"));
  gCompany->setAdd3(QStringLiteral("Chennai"));
  gCompany->setBookFrom(D(2023, 4, 1));
  gCompany->setYearFrom(D(2023, 4, 1));
  gCompany->setYearTo(D(2024, 3, 31));
  gCompany->setlEntry(D(2024, 3, 31));
  bool found = false;
  gBranch.reset();
  // The connection string must be set by now, as the branch is read through it.
  gBranch->Load(gCnnStr, branch, found);
  ASSERT_TRUE(found) << "branch " << branch;
  LoadBranchSetup();
  // The book's loans lie in two branches, whose accounts are kept apart: a report reads the
  // branch logged in to.
  gAccSetup->setMultiBranch(true);
  gGenSetup->setFontName(QStringLiteral("Latha"));
  gCurUser = std::make_shared<clsAppUser>();
  gUserSno = 1;
  gMsfSettingsKey = QStringLiteral("EnquiryMsf");
}

void EnquiryFixture::addStateLoans() {
  book_.addLoan({"E1", "RAVI", 1, 1, 0, D(2024, 1, 20), 1000, 100, 0, 11, 1000000, D(2024, 1, 21), D(2024, 1, 31), false});
  book_.addLoan({"E2", "LAKSHMI", 1, 1, 0, D(2023, 12, 1), 500, 50, 0, 11, 500000, D(2023, 12, 2), D(2023, 12, 12), false});
  // Receipt amounts are in hundredths: 30000 is the 300 received on E1.
  book_.addReceipt(1, D(2024, 3, 10), QStringLiteral("E1"), 30000);
  book_.addReceipt(1, D(2024, 2, 10), QStringLiteral("E2"), 5000);
  book_.addReceipt(1, D(2024, 3, 15), QStringLiteral("E2"), 10000);
}

void EnquiryFixture::runCommand(const QString& key) {
  commandRows().at(key)();
  testsupport::letLoopRun();
}

int EnquiryFixture::countShown(const QString& objectName) {
  int count = 0;
  // allWidgets also lists child and hidden widgets; the delete-on-close test, shared with shown()
  // and windows(), narrows the count to screens that are destroyed when closed.
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->objectName() == objectName && widget->isVisible() && widget->testAttribute(Qt::WA_DeleteOnClose))
      ++count;
  return count;
}

QStringList EnquiryFixture::printedTexts(const basekit::RecordingPrintSink& sink) {
  QStringList texts;
  // The grid prints to the preview, whose document reaches the sink as printed.
  const std::vector<basekit::PrintDocument>& printed = sink.documents();
  if (printed.size() != 1 || printed.front().pages.empty()) {
    // ADD_FAILURE marks the test failed without leaving the function, so the empty list is
    // returned explicitly and front() is never called on an empty vector.
    ADD_FAILURE() << "expected one printed document, got " << printed.size();
    return texts;
  }
  for (const basekit::PrintOp& op : printed.front().pages.front().ops)
    if (const auto* text = std::get_if<basekit::TextOp>(&op)) texts << text->text;
  return texts;
}

}  // namespace enquirytest

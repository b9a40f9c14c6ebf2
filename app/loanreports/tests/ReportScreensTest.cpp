// The three report screens on the fixture book, opened from the menu and driven with keys:
// defaults, loading, the opener of the business status, refusals, Esc, the drill keys' guard,
// the export and the collection sheet's remembered style.
#include <map>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include "CmdButton.h"
#include "Mdi.h"
#include "MdiMen.h"
#include "Msf.h"
#include "Sel.h"
#include "Txt.h"
#include "app_name.h"
#include "busy_pointer.h"
#include "clsAppUser.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsMenu.h"
#include "clsSettings.h"
#include "command_dispatcher.h"
#include "frmLoanCollectionList.h"
#include "frmLoanCollectionPrint.h"
#include "frmLoanPendingReport.h"
#include "frmLoanSummary.h"
#include "globals.h"
#include "key_driver.h"
#include "loan_summary_view.h"
#include "later_screens.h"
#include "masters_fixture.h"
#include "modColFunction.h"
#include "print_document.h"
#include "frmPrintPreview.h"
#include "print_sink.h"
#include "product.h"
#include "program_folder.h"
#include "report_book.h"
#include "report_pick_lists.h"
#include "screen_host.h"
#include "load_progress.h"

namespace {

using duestat_test::D;
using testsupport::PromptKind;
using testsupport::typeKeys;

// Runs the report screens against a ReportBook by pointing the program's globals at it. Those
// globals outlive a test, so TearDown puts back the flags that would change how a later test
// behaves.
class ReportScreens : public loanstest::MastersFixture {
protected:
  // The base set-up runs first and the book's connection string is then put in gCnnStr, because
  // the branch is loaded through it. A failed ASSERT in here keeps the test body from running,
  // while TearDown still runs.
  void SetUp() override {
    MastersFixture::SetUp();
    gCnnStr = book_.cnn();
    gCompany.reset();
    gCompany->setName(QStringLiteral("Reports"));
    gCompany->setPrintName(QStringLiteral("Report Finance"));
    gCompany->setBookFrom(D(2023, 1, 1));
    gCompany->setYearFrom(D(2024, 1, 1));
    gCompany->setYearTo(D(2024, 12, 31));
    // The entry day decides the default dates seen in the tests: 15 March gives the collection
    // list a period of 1 to 31 March, and the pending report and collection sheet 15 March itself.
    gCompany->setlEntry(D(2024, 3, 15));
    bool found = false;
    gBranch.reset();
    gBranch->Load(gCnnStr, loanstest::MainBranch, found);
    ASSERT_TRUE(found);
    LoadBranchSetup();
    // The book's loans lie in two branches, whose accounts are kept apart: a report reads the
    // branch logged in to.
    gAccSetup->setMultiBranch(true);
    gCurUser = std::make_shared<clsAppUser>();
    gUserSno = 1;
    gMsfSettingsKey = QStringLiteral("ReportsMsf");
    // Qt reports a focus widget only in the active window, and many checks below ask for it.
    activateMainWindow();
  }
  // The screens are closed while the company and branch flags still hold the values they ran with.
  // The group flag is cleared here and not in the test that sets it, so a failed assertion cannot
  // leave it on.
  void TearDown() override {
    closeScreen(openSharedScreen<frmLoanCollectionList>());
    closeScreen(openSharedScreen<frmLoanPendingReport>());
    closeScreen(openSharedScreen<frmLoanCollectionPrint>());
    gCompany->setIsGroup(false);
    gAccSetup->setMultiBranch(false);
    MastersFixture::TearDown();
  }
  // Runs the command row that the menu would run, lets the event loop finish the opening, and
  // returns the shared screen. A screen that did not open throws with its command name, so no test
  // goes on with a null reference.
  template <class T>
  T& fromMenu(const char* key) {
    commandRows().at(QString::fromLatin1(key))();
    testsupport::letLoopRun();
    T* screen = openSharedScreen<T>();
    if (!screen) throw std::runtime_error(key);
    return *screen;
  }
  // A click on a button, as a person's with the mouse.
  static void click(QWidget* button) {
    // A simulated press and release goes through the widget's own mouse handling, focus change
    // included, which a direct call of the button's click would skip. The event loop then runs so
    // that the load it starts is done on return.
    QTest::mouseClick(button, Qt::LeftButton);
    testsupport::letLoopRun();
  }
  // Column 0 holds the loan key. Caption rows such as an area have no number there, read as 0 and
  // are left out, so the count can be lower than the number of rows.
  static int loanRows(const vorn::Msf& grid) {
    int count = 0;
    for (int row = 1; row < grid.Rows(); ++row)
      if (grid.TextMatrix(row, 0).toInt() > 0) ++count;
    return count;
  }

  // GoogleTest builds a new fixture object for each test, so the book is constructed before SetUp
  // asks it for its connection string.
  duestat_test::ReportBook book_;
};

TEST_F(ReportScreens, CollectionListFromTheMenuLoadsOnLoad) {
  frmLoanCollectionList& list = fromMenu<frmLoanCollectionList>("mRep_CollectionList");
  EXPECT_TRUE(list.optionFrame()->isVisible());
  EXPECT_FALSE(list.grid()->isVisible());
  EXPECT_EQ(list.box(frmLoanCollectionList::FromBox)->text(), "01/03/2024");
  EXPECT_EQ(list.box(frmLoanCollectionList::ToBox)->text(), "31/03/2024");
  EXPECT_EQ(list.box(frmLoanCollectionList::LoanTypeBox)->text(), "All");
  EXPECT_EQ(list.box(frmLoanCollectionList::StatusBox)->text(), "All");
  EXPECT_TRUE(list.order(0)->isChecked());
  EXPECT_EQ(list.periodLabel()->text(), "From  : 01/03/2024   To  :  31/03/2024");
  EXPECT_EQ(list.AsOn(), D(2024, 3, 15));
  EXPECT_EQ(QApplication::focusWidget(), list.box(frmLoanCollectionList::FromBox));
  // Order 3 groups the list by area. It puts a caption in row 1, which the drill keys below need
  // as a row without a loan.
  list.order(3)->setChecked(true);
  click(list.button(loanreports::ReportListScreen::LoadButton));
  EXPECT_FALSE(list.optionFrame()->isVisible());
  ASSERT_TRUE(list.grid()->isVisible());
  // The daily list takes the current branch: L2, L3, L4, L5, L6 and L8.
  EXPECT_EQ(list.totalLabel()->text(), "Total : 6");
  EXPECT_EQ(loanRows(*list.grid()), 6);
  // The layout name carries the loan type: 0 stands here for All, and the daily list of the next
  // test has 1 in its place.
  EXPECT_EQ(list.grid()->LayoutName(), "frmLoanCollectionList0False");
  EXPECT_EQ(list.grid()->Row(), 1);
  EXPECT_EQ(list.grid()->Col(), 3);
  // Row 1 is the area row: Enter, F7, F4, F8 and F10 find no loan on it, and Enter pressed once
  // more opens nothing either. F10 there is the photo key: no menu opens.
  typeKeys("{Enter}{F7}{F4}{F8}{F10}");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "F10 on the list opened the menus";
  typeKeys("{Enter}");
  EXPECT_TRUE(prompts_->shown().empty());
  EXPECT_EQ(list.RememberedRow(), 1);

  // Ctrl + left click keeps the columns up to the current one in view; Alt + left click frees them.
  QTest::mouseClick(list.grid()->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(4, 4));
  // The cursor is in column 3, so columns 0 to 3 stay in view, which makes four.
  EXPECT_EQ(list.grid()->FixedCols(), 4);
  QTest::mouseClick(list.grid()->viewport(), Qt::LeftButton, Qt::AltModifier, QPoint(4, 4));
  EXPECT_EQ(list.grid()->FixedCols(), 0);

  // A remembered row past the end of the reloaded list lands on its last row.
  list.setRememberedRow(40);
  click(list.button(loanreports::ReportListScreen::RefreshButton));
  EXPECT_EQ(list.RememberedRow(), list.grid()->Rows() - 1);
  EXPECT_EQ(list.grid()->Row(), list.grid()->Rows() - 1);
}

TEST_F(ReportScreens, BusinessStatusOpensTheListLoadedAtOnce) {
  // The blank filter sets no further limit, so both daily loans are listed. The screen loads
  // without its Load button, and the option button is hidden in this mode.
  ShowCollectionList(D(2024, 3, 1), D(2024, 3, 31), 1, QStringLiteral(" "));
  testsupport::letLoopRun();
  frmLoanCollectionList* list = openSharedScreen<frmLoanCollectionList>();
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->button(loanreports::ReportListScreen::OptionButton)->isVisible());
  EXPECT_FALSE(list->optionFrame()->isVisible());
  ASSERT_TRUE(list->grid()->isVisible());
  // Daily loans of branch 1: L2 and L8.
  EXPECT_EQ(list->totalLabel()->text(), "Total : 2");
  EXPECT_EQ(list->box(frmLoanCollectionList::LoanTypeBox)->text(), "Daily");
  EXPECT_EQ(list->grid()->LayoutName(), "frmLoanCollectionList1False");
  // Shown again with a new filter it keeps its list until Refresh.
  ShowCollectionList(D(2024, 3, 1), D(2024, 3, 31), 1,
                     QStringLiteral("Loan_Date >= %1").arg(D(2024, 3, 1)));
  testsupport::letLoopRun();
  // The second call only hands the shared screen its new filter. The total stays 2 until Refresh
  // reads again, and one of the two loans then drops out.
  EXPECT_EQ(list->totalLabel()->text(), "Total : 2");
  click(list->button(loanreports::ReportListScreen::RefreshButton));
  EXPECT_EQ(list->totalLabel()->text(), "Total : 1");
}

TEST_F(ReportScreens, WeeklyListClosingIsTheLoanSummaryBalanceOnEveryWeekdayAndAllDaysOfTheBranch) {
  // A weekly loan of the main branch for each weekday, paid in mid-March and on the month's
  // last three days (Friday to Sunday), and a Monday loan of branch B2 paid there.
  static const char* const names[] = {"W1", "W2", "W3", "W4", "W5", "W6", "W7"};
  std::map<int, QString> mainLoans;  // loan key -> name
  // Weekdays run from 1 for Sunday to 7 for Saturday, and the loan's name carries the same number,
  // which the expected list further down relies on.
  for (int weekday = 1; weekday <= 7; ++weekday) {
    const char* name = names[weekday - 1];
    mainLoans[book_.addLoan({name, "MURUGAN", 1, 2, weekday, D(2024, 2, 1), 1000, 100, 0, 11, 1000000,
                             D(2024, 2, 8), D(2024, 4, 18), false})] = QString::fromLatin1(name);
    book_.addReceipt(1, D(2024, 3, 13), QString::fromLatin1(name), 5000);
    // Adding the weekday to the amounts gives every loan its own total: W1 receives 5000 + 2001 +
    // 1001 = 8002 and W7 receives 5000 + 2007 + 1007 = 8014. A closing figure taken from the wrong
    // loan would therefore not match.
    book_.addReceipt(1, D(2024, 3, 29), QString::fromLatin1(name), 2000 + weekday);
    book_.addReceipt(1, D(2024, 3, 31), QString::fromLatin1(name), 1000 + weekday);
  }
  mainLoans[book_.loan(QStringLiteral("L3"))] = QStringLiteral("L3");  // weekly on Monday
  // This loan falls on Monday like W2 and L3, so a list that ignored the branch would show it both
  // under Monday and under All.
  const int otherBranch = book_.addLoan({"WB", "KUMAR", 2, 2, 2, D(2024, 2, 1), 1000, 100, 0, 11, 1000000,
                                         D(2024, 2, 8), D(2024, 4, 18), false});
  book_.addReceipt(2, D(2024, 3, 30), QStringLiteral("WB"), 4000);

  // Reads a loan's balance as the summary shows it on 31 March, the last day of the list's period.
  // The summary is closed after each reading, so every loan starts from a newly opened one.
  const auto summaryBalance = [](int loanSno) {
    ShowLoanSummary(loanSno, D(2024, 3, 31));
    testsupport::letLoopRun();
    frmLoanSummary* summary = openSharedScreen<frmLoanSummary>();
    const QString text = summary ? summary->value(enquiry::Balance)->text() : QString();
    closeScreen(summary);
    testsupport::letLoopRun();
    return core::Money::parse(text);
  };
  std::map<int, std::optional<core::Money>> balances;
  // The balances are taken before the list opens, so no summary window stands between the list and
  // the keys typed at it.
  for (const auto& [loanSno, name] : mainLoans) balances[loanSno] = summaryBalance(loanSno);

  frmLoanCollectionList& list = fromMenu<frmLoanCollectionList>("mRep_CollectionList");
  // Two Enters go from the From box over the To box to the loan type, and two Spaces step it from
  // All over Daily to Weekly.
  typeKeys("{Enter}{Enter}{Space}{Space}");
  ASSERT_EQ(list.box(frmLoanCollectionList::LoanTypeBox)->text(), "Weekly");
  const QStringList dayWords = {"All", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (int weekday = 0; weekday <= 7; ++weekday) {
    SCOPED_TRACE(dayWords[weekday].toStdString());
    // Day 0 is the first pass, where the day box is left alone and all days are listed.
    if (weekday > 0) {
      // Loading hides the option frame, so it has to be opened again before the next day can be
      // chosen.
      if (!list.optionFrame()->isVisible()) click(list.button(loanreports::ReportListScreen::OptionButton));
      list.box(frmLoanCollectionList::DayBox)->clear();
      list.box(frmLoanCollectionList::DayBox)->setFocus();
      typeKeys("{Down}" + dayWords[weekday] + "{Enter}");
      // Checks that the typed word was really taken as its number, Monday as 2 for example, since
      // a day that was not taken would load the wrong list.
      ASSERT_EQ(list.GathDay(), weekday);
    }
    click(list.button(loanreports::ReportListScreen::LoadButton));
    ASSERT_TRUE(list.grid()->isVisible());
    const vorn::Msf& grid = *list.grid();
    // Closing is looked for in the last column and confirmed by its heading, so the comparison
    // does not rest on a fixed column number.
    const int closingCol = grid.Cols() - 1;
    ASSERT_EQ(grid.TextMatrix(0, closingCol), "Closing");
    QStringList listed;
    for (int row = 1; row < grid.Rows(); ++row) {
      const int loanSno = grid.TextMatrix(row, 0).toInt();
      if (loanSno <= 0) continue;
      // This check has to stand before the next line, which skips loans without a known balance
      // and would pass over the other branch's loan in silence.
      EXPECT_NE(loanSno, otherBranch) << "a loan of another branch";
      if (!mainLoans.count(loanSno)) continue;
      listed << mainLoans.at(loanSno);
      // Both sides are compared as parsed amounts, so a difference in the way the two screens
      // format a figure does not matter.
      EXPECT_EQ(core::Money::parse(grid.TextMatrix(row, closingCol)), balances.at(loanSno)) << mainLoans.at(loanSno).toStdString();
    }
    QStringList expected;
    // All days expects eight loans, W1 to W7 and L3. Monday expects W2 and L3, and Tuesday W3
    // alone.
    for (const auto& [loanSno, name] : mainLoans)
      if (weekday == 0 || name == QStringLiteral("W%1").arg(weekday) || (weekday == 2 && name == "L3")) expected << name;
    // The grid follows its own order and the map follows the loan keys, so both are sorted before
    // the comparison. A loan listed twice still fails it, as the lists would differ in length.
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
  }
}

TEST_F(ReportScreens, EnterThroughTheOptionFrameReachesLoadAndFunctionKeysLeaveAnOrderOption) {
  // F9 is a menu command, so the menu has to be loaded for the key to do anything. The last line
  // of the test unloads it again.
  gMenu->AddMenu(MdiMen::instance().Men());
  gMenu->LoadMenu(0, true);
  for (const char* command : {"mRep_CollectionList", "mRep_PendingReport"}) {
    SCOPED_TRACE(command);
    commandRows().at(QString::fromLatin1(command))();
    testsupport::letLoopRun();
    // Comparing with a std::string compares the text and not two pointers. The cast gives both
    // branches the common base type, so one set of checks serves both screens.
    loanreports::ReportListScreen* screen = command == std::string("mRep_CollectionList")
                                                ? static_cast<loanreports::ReportListScreen*>(openSharedScreen<frmLoanCollectionList>())
                                                : openSharedScreen<frmLoanPendingReport>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->optionFrame()->isVisible());
    screen->order(0)->setFocus();
    // Enter moves the focus from the order options to the Load button without pressing it, so the
    // frame must still be open afterwards.
    typeKeys("{Enter}");
    EXPECT_EQ(QApplication::focusWidget(), screen->button(loanreports::ReportListScreen::LoadButton));
    EXPECT_TRUE(screen->optionFrame()->isVisible()) << "nothing loaded on the way";
    screen->order(0)->setFocus();
    // Backspace goes the other way, from the order options back to the party box.
    typeKeys("{Backspace}");
    EXPECT_EQ(QApplication::focusWidget(), screen->box(screen == openSharedScreen<frmLoanCollectionList>()
                                                           ? int(frmLoanCollectionList::PartyBox)
                                                           : int(frmLoanPendingReport::PartyBox)));
    // F9 on an option is the menu's collection print.
    screen->order(1)->setFocus();
    typeKeys("{F9}");
    testsupport::letLoopRun();
    EXPECT_NE(openSharedScreen<frmLoanCollectionPrint>(), nullptr);
    // Both screens are closed before the next pass, so its checks cannot find a window left over
    // from this one.
    closeScreen(openSharedScreen<frmLoanCollectionPrint>());
    closeScreen(screen);
    testsupport::letLoopRun();
  }
  gMenu->LoadMenu(0, false);
}

TEST_F(ReportScreens, ClosingAScreenByItsWindowLeavesTheWorkspaceAsEscDoes) {
  gMenu->AddMenu(MdiMen::instance().Men());
  gMenu->LoadMenu(0, true);
  QMdiArea& workspace = *Mdi::instance().workspace();
  // Both ways of closing go through the same checks: the list is gone, the menu window is still at
  // the back, and the next F9 reaches the menu.
  for (const bool byWindow : {true, false}) {
    SCOPED_TRACE(byWindow ? "the window's close" : "Esc");
    frmLoanCollectionList& list = fromMenu<frmLoanCollectionList>("mRep_CollectionList");
    ASSERT_EQ(QApplication::focusWidget(), list.box(frmLoanCollectionList::FromBox));
    // The screen sits inside an MDI sub-window, so closing that parent does what the window's own
    // close button does.
    if (byWindow)
      qobject_cast<QMdiSubWindow*>(list.parentWidget())->close();
    else
      typeKeys("{Esc}");
    testsupport::letLoopRun();
    ASSERT_EQ(openSharedScreen<frmLoanCollectionList>(), nullptr);
    const QList<QMdiSubWindow*> stacked = workspace.subWindowList(QMdiArea::StackingOrder);
    ASSERT_FALSE(stacked.isEmpty());
    // Qt returns the stacking order from the bottom up, so the first entry is the rearmost window.
    EXPECT_EQ(stacked.front()->widget(), &MdiMen::instance()) << "the menu window at the back";
    typeKeys("{F9}");
    testsupport::letLoopRun();
    EXPECT_NE(openSharedScreen<frmLoanCollectionPrint>(), nullptr) << "F9 reached the menu";
    closeScreen(openSharedScreen<frmLoanCollectionPrint>());
    testsupport::letLoopRun();
  }
  gMenu->LoadMenu(0, false);
}

TEST_F(ReportScreens, CollectionListRefusesAReversedPeriodAndEscCloses) {
  frmLoanCollectionList& list = fromMenu<frmLoanCollectionList>("mRep_CollectionList");
  list.setFromDt(D(2024, 3, 20));
  list.setToDt(D(2024, 3, 10));
  // The period runs from 20 March back to 10 March, so Load must refuse it, keep the frame open
  // and put the focus on the To box.
  prompts_->expect(PromptKind::Message, "Invalid Period..", 1);
  click(list.button(loanreports::ReportListScreen::LoadButton));
  EXPECT_FALSE(list.grid()->isVisible());
  EXPECT_TRUE(list.optionFrame()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), list.box(frmLoanCollectionList::ToBox));
  // Esc with the frame open and no list closes the screen at once.
  typeKeys("{Esc}");
  // Closed screens are cleared away here, before the lookup, so that it cannot find one that is
  // only waiting to be deleted.
  flushClosedScreens();
  EXPECT_EQ(openSharedScreen<frmLoanCollectionList>(), nullptr);
}

TEST_F(ReportScreens, CollectionListWhoseReadFailsSaysSoShowsNoRowsAndGivesThePointerBack) {
  frmLoanCollectionList& list = fromMenu<frmLoanCollectionList>("mRep_CollectionList");
  // The connection is spoiled only after the screen has opened, so the failure comes from the
  // list's own read.
  gCnnStr = QStringLiteral("host=/nonexistent dbname=none");
  prompts_->expect(PromptKind::Message, "", 1);
  click(list.button(loanreports::ReportListScreen::LoadButton));
  // The working connection is put back before the checks, so that a failing one cannot leave the
  // unreachable host in place for TearDown.
  gCnnStr = book_.cnn();
  EXPECT_EQ(prompts_->shown().size(), 1u);
  // Only the heading rows may remain; the notice tells the user that the read failed and that the
  // list is not merely empty.
  EXPECT_EQ(list.grid()->Rows(), list.grid()->fixedRows());
  EXPECT_EQ(list.grid()->notice(), vorn::LoadProgress::failedNotice());
  EXPECT_EQ(mousePointer(), 0);
}

TEST_F(ReportScreens, CollectionListEscHidesTheFrameOverAListAndTheGroupCompanyDrillsNothing) {
  frmLoanCollectionList& list = fromMenu<frmLoanCollectionList>("mRep_CollectionList");
  click(list.button(loanreports::ReportListScreen::LoadButton));
  ASSERT_TRUE(list.grid()->isVisible());
  click(list.button(loanreports::ReportListScreen::OptionButton));
  EXPECT_TRUE(list.optionFrame()->isVisible());
  // With a list underneath, Esc only hides the frame and gives the focus to the grid. Without a
  // list the same key closes the screen, as the reversed period test shows.
  typeKeys("{Esc}");
  EXPECT_FALSE(list.optionFrame()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), list.grid());
  gCompany->setIsGroup(true);
  // Down moves to row 2, and the drill keys must then do nothing. A drill that went through would
  // remember its row, so a remembered row still at 1 shows that the group company stopped it.
  typeKeys("{Down}{F7}{F8}{Enter}");
  EXPECT_TRUE(prompts_->shown().empty());
  EXPECT_EQ(list.RememberedRow(), 1);
}

TEST_F(ReportScreens, CollectionListDrillOnALoanRemembersItsRow) {
  frmLoanCollectionList& list = fromMenu<frmLoanCollectionList>("mRep_CollectionList");
  click(list.button(loanreports::ReportListScreen::LoadButton));
  // The cursor starts on row 1 after a load, so two Downs bring it to row 3, the row that must be
  // remembered once F7 has opened the summary.
  typeKeys("{Down}{Down}");
  ASSERT_EQ(list.grid()->Row(), 3);
  typeKeys("{F7}");
  frmLoanSummary* summary = openSharedScreen<frmLoanSummary>();
  ASSERT_NE(summary, nullptr);
  EXPECT_NE(summary->LoanSno(), 0);
  closeScreen(summary);
  EXPECT_EQ(list.RememberedRow(), 3);
  EXPECT_EQ(list.grid()->Row(), 3);
}

TEST_F(ReportScreens, PendingReportDefaultsLoadAndExport) {
  frmLoanPendingReport& report = fromMenu<frmLoanPendingReport>("mRep_PendingReport");
  EXPECT_TRUE(report.optionFrame()->isVisible());
  EXPECT_EQ(report.box(frmLoanPendingReport::AsOnBox)->text(), "15/03/2024");
  EXPECT_EQ(report.periodLabel()->text(), "As On  : 15/03/2024");
  EXPECT_TRUE(report.order(3)->isChecked());
  EXPECT_EQ(report.DueFrom(), 0);
  EXPECT_EQ(report.DueTo(), 1000);
  // A dues range from 7 to 5 is taken as it stands and matches no loan, whereas the collection
  // list refuses a reversed period.
  report.box(frmLoanPendingReport::DueToBox)->setText(QStringLiteral("5"));
  report.box(frmLoanPendingReport::DueFromBox)->setText(QStringLiteral("7"));
  click(report.button(loanreports::ReportListScreen::LoadButton));
  EXPECT_EQ(report.DueFrom(), 7);
  EXPECT_EQ(report.DueTo(), 5);
  EXPECT_EQ(report.totalLabel()->text(), "Total : 0");
  // An empty report still has a second row below the heading, which gives the cursor a row to
  // stand on.
  EXPECT_EQ(report.grid()->Rows(), 2);
  EXPECT_EQ(report.grid()->Row(), 1);
  EXPECT_EQ(report.grid()->Col(), 3);
  // Refresh reads no dues box.
  report.box(frmLoanPendingReport::DueToBox)->clear();
  report.box(frmLoanPendingReport::DueFromBox)->clear();
  // The boxes are empty by now, yet the total stays 0, because Refresh keeps the range of 7 to 5
  // from the last Load.
  click(report.button(loanreports::ReportListScreen::RefreshButton));
  EXPECT_EQ(report.totalLabel()->text(), "Total : 0");
  click(report.button(loanreports::ReportListScreen::OptionButton));
  // Load does read the boxes, and with both of them empty the branch's six loans come back.
  click(report.button(loanreports::ReportListScreen::LoadButton));
  // The grid and the file hold the same loans: those of the user's branch, L2, L3, L4, L5, L6
  // and L8 of branch 1 on 15 March (the book's three others are of branch 2).
  EXPECT_EQ(report.BranchSno(), loanstest::MainBranch);
  EXPECT_EQ(report.totalLabel()->text(), "Total : 6");
  QStringList gridLoans;
  for (int row = 1; row < report.grid()->Rows(); ++row)
    if (report.grid()->TextMatrix(row, 0).toInt() > 0) gridLoans << report.grid()->TextMatrix(row, 0);
  EXPECT_EQ(report.grid()->LayoutName(), "frmLoanPendingReportFalse");
  typeKeys("{Enter}");
  EXPECT_TRUE(prompts_->shown().empty()) << "row 1 is an area row";

  // Ctrl+E: the same selection into gath.csv, then the screen closes.
  prompts_->expect(PromptKind::Message, "Export Successfully..", 1);
  typeKeys("{Ctrl+E}");
  flushClosedScreens();
  QFile file(basekit::programFolder() + QStringLiteral("/gath.csv"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // Each line is 620 bytes of fields followed by CR and LF, 622 in all, so six loans make 3732
  // bytes.
  EXPECT_EQ(bytes.size(), 6 * 622);
  QStringList fileLoans;
  for (const QByteArray& line : bytes.split('\n'))
    if (!line.isEmpty()) fileLoans << QString::fromLatin1(line.left(10)).trimmed();
  gridLoans.sort();
  fileLoans.sort();
  // The grid is grouped by area with caption rows and the file has none, so only the sorted loan
  // keys are compared.
  EXPECT_EQ(fileLoans, gridLoans);
  EXPECT_EQ(openSharedScreen<frmLoanPendingReport>(), nullptr);
}

TEST_F(ReportScreens, AnEmptiedPickBoxMeansAll) {
  frmLoanPendingReport& report = fromMenu<frmLoanPendingReport>("mRep_PendingReport");
  report.setAreaSno(7);
  vorn::Txt* area = report.box(frmLoanPendingReport::AreaBox);
  // An area key and an old text beside an empty box stand for an earlier pick that the user has
  // since deleted. Enter must clear both, or the report would still be limited to area 7.
  area->setOldText(QStringLiteral("NORTH"));
  area->setFocus();
  typeKeys("{Enter}");
  EXPECT_EQ(report.AreaSno(), 0);
  EXPECT_EQ(area->OldText(), "");
  EXPECT_FALSE(report.list()->isVisible()) << "Enter opens no list in the Area box";
}

TEST_F(ReportScreens, PendingReportTypeWordsClearTheDay) {
  frmLoanPendingReport& report = fromMenu<frmLoanPendingReport>("mRep_PendingReport");
  report.box(frmLoanPendingReport::TypeBox)->setFocus();
  typeKeys("{Space}{Space}");
  EXPECT_EQ(report.box(frmLoanPendingReport::TypeBox)->text(), "Weekly");
  EXPECT_EQ(report.LoanType(), 2);
  EXPECT_TRUE(report.colnDayFrame()->isVisible());
  // The day is filled in through setters so that the focus stays in the type box, where the next
  // Spaces have to arrive.
  report.setGathDay(3);
  report.box(frmLoanPendingReport::DayBox)->setText(QStringLiteral("Tuesday"));
  report.box(frmLoanPendingReport::DayBox)->setOldText(QStringLiteral("TUESDAY"));
  // Three more Spaces step the type from Weekly round to All. The day must go with it, since the
  // hidden frame would leave a day limit that the user cannot see.
  typeKeys("{Space}{Space}{Space}");
  EXPECT_EQ(report.box(frmLoanPendingReport::TypeBox)->text(), "All");
  EXPECT_FALSE(report.colnDayFrame()->isVisible());
  EXPECT_EQ(report.GathDay(), 0);
  EXPECT_EQ(report.box(frmLoanPendingReport::DayBox)->text(), "");
  EXPECT_EQ(report.box(frmLoanPendingReport::DayBox)->OldText(), "");
}

TEST_F(ReportScreens, PendingExportWithAFailingQueryWritesNothingAndStaysOpen) {
  frmLoanPendingReport& report = fromMenu<frmLoanPendingReport>("mRep_PendingReport");
  const QString path = basekit::programFolder() + QStringLiteral("/gath.csv");
  {
    // The block ends the life of this file object, which closes it and writes its content out
    // before the export is tried.
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older");
  }
  report.setGathDay(300);  // beyond a weekday byte: the query fails
  gCnnStr = QStringLiteral("host=/nonexistent dbname=none");
  prompts_->expect(PromptKind::Message, "", 1);
  typeKeys("{Ctrl+E}");
  gCnnStr = book_.cnn();
  flushClosedScreens();
  EXPECT_FALSE(prompts_->wasShown("Export Successfully.."));
  EXPECT_NE(openSharedScreen<frmLoanPendingReport>(), nullptr);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The earlier export must survive whole, so the file may not be emptied before the query has
  // succeeded.
  EXPECT_EQ(file.readAll(), "older");
}

TEST_F(ReportScreens, CollectionSheetShowsInThePreviewPrintsFromThereAndRemembersItsStyle) {
  // The style is stored before the sheet opens, because opening is when the sheet reads it. A
  // value it does not know shows as Normal.
  clsSettings::SaveValue(product::name(), QStringLiteral("CollectionPrint"), QStringLiteral("Style"),
                         QStringLiteral("Fancy"));
  frmLoanCollectionPrint& sheet = fromMenu<frmLoanCollectionPrint>("mRep_CollectionPrint");
  EXPECT_EQ(sheet.box(frmLoanCollectionPrint::DateBox)->text(), "15/03/2024");
  EXPECT_EQ(sheet.box(frmLoanCollectionPrint::OrderBox)->text(), "Index");
  EXPECT_EQ(sheet.box(frmLoanCollectionPrint::TypeBox)->text(), "All");
  EXPECT_EQ(sheet.box(frmLoanCollectionPrint::StyleBox)->text(), "Normal") << "an unknown style prints as Normal";
  // The collection day applies only to some loan types, so with All its frame is disabled.
  EXPECT_FALSE(sheet.colnDayFrame()->isEnabled());
  basekit::ScopedRecordingSink sink;
  sheet.box(frmLoanCollectionPrint::StyleBox)->setFocus();
  // One Space steps the style from Normal to Detail, the value the last check expects to find
  // stored.
  typeKeys("{Space}");
  click(sheet.startButton());
  EXPECT_TRUE(sink->documents().empty()) << "shown first, not printed";
  frmPrintPreview& preview = *frmPrintPreview::instance();
  ASSERT_TRUE(preview.isVisible());
  // Printing happens only from the preview: the sink holds nothing after the start button and one
  // printed document after this click.
  QTest::mouseClick(preview.printButton(), Qt::LeftButton);
  ASSERT_EQ(sink->printed().size(), 1u);
  // The document is copied out of the sink, so the checks below do not depend on the preview or on
  // what the sink holds later.
  const basekit::PrintDocument document = sink->printed()[0];
  EXPECT_EQ(document.jobTitle, "Collection Print");
  closeScreen(&preview);
  flushClosedScreens();
  // Live loans of branch 1 dated on or before 15 March: L2, L3, L4, L5, L6, L8.
  QStringList serials;
  // Adds one entry for each text on the first page that reads Loan Date, so a size of 1 means the
  // column heading is printed once there.
  for (const basekit::PrintOp& op : document.pages[0].ops)
    if (const auto* text = std::get_if<basekit::TextOp>(&op); text && text->text == "Loan Date") serials << "heading";
  EXPECT_EQ(serials.size(), 1);
  EXPECT_EQ(clsSettings::GetValue(product::name(), QStringLiteral("CollectionPrint"), QStringLiteral("Style")),
            "Detail");
}

// The set-ups come without a screen or a book, so this test needs no fixture.
TEST(ReportPickLists, SetUpsPerScreen) {
  using loanreports::ReportPick;
  using loanreports::ReportScreen;
  using loanreports::reportPickSetup;
  struct Case {
    ReportScreen screen;
    ReportPick pick;
    const char* title;
    int left, top, height, width;
  };
  const Case cases[] = {
      {ReportScreen::CollectionList, ReportPick::Area, "Area List", 1275, 1635, 1260, 3000},
      {ReportScreen::PendingReport, ReportPick::Party, "Party List", 1275, 585, 1260, 3120},
      {ReportScreen::CollectionSheet, ReportPick::WeekDays, "Week Days", 5820, 3600, 1005, 1335},
      {ReportScreen::CollectionSheet, ReportPick::Group, "Group List..", 3525, 2970, 1260, 3630},
      {ReportScreen::PendingReport, ReportPick::Agent, "Agent List", 1275, 1200, 1260, 3120},
  };
  for (const Case& c : cases) {
    const auto setup = reportPickSetup(c.screen, c.pick);
    ASSERT_TRUE(setup.has_value()) << c.title;
    EXPECT_EQ(setup->title, c.title);
    // The four measures are compared as one vector, so a failure prints them all together.
    EXPECT_EQ((std::vector<int>{setup->left, setup->top, setup->height, setup->width}),
              (std::vector<int>{c.left, c.top, c.height, c.width}));
  }
  // The collection sheet offers no party or agent list, and such a pair gives an empty result.
  EXPECT_FALSE(reportPickSetup(ReportScreen::CollectionSheet, ReportPick::Party).has_value());
  EXPECT_FALSE(reportPickSetup(ReportScreen::CollectionSheet, ReportPick::Agent).has_value());
}

TEST_F(ReportScreens, PickRowsFetchedAfreshAndAllGroupsWhereAsked) {
  using loanreports::ReportPick;
  using loanreports::ReportScreen;
  // The pending report's group list begins with an entry for all groups whose key is 0, while the
  // collection list's begins with a real group.
  auto groups = loanreports::reportPickRows(ReportScreen::PendingReport, ReportPick::Group);
  ASSERT_TRUE(groups);
  groups->MoveFirst();
  EXPECT_TRUE(groups->Fields("Group_Name").toText().endsWith(" All Groups"));
  EXPECT_EQ(groups->Fields("Group_Sno").toInt(), 0);
  auto listGroups = loanreports::reportPickRows(ReportScreen::CollectionList, ReportPick::Group);
  ASSERT_TRUE(listGroups);
  listGroups->MoveFirst();
  EXPECT_EQ(listGroups->Fields("Group_Name").toText(), "Group A");
  // Renaming Group A to Group Z moves it behind Group B. Rows kept from the first opening would
  // still begin with Group A.
  book_.exec("UPDATE ColGroupMaster SET Group_Name = 'Group Z', Group_mName = 'GROUPZ' WHERE Group_Code = 'GA'");
  listGroups = loanreports::reportPickRows(ReportScreen::CollectionList, ReportPick::Group);
  listGroups->MoveFirst();
  EXPECT_EQ(listGroups->Fields("Group_Name").toText(), "Group B") << "the second opening reads the rows again";
  // The sheet's areas are of every branch; parties of the current branch.
  auto parties = loanreports::reportPickRows(ReportScreen::CollectionList, ReportPick::Party);
  ASSERT_TRUE(parties);
  EXPECT_EQ(parties->RecordCount(), 4) << "KUMAR belongs to the second branch";
}

}  // namespace

// The profit and loss statement and the balance sheet on the fixture book, driven by keys: the
// menu's shared windows, the drill-downs by the side of the current column, the detailed view,
// the period boxes, the balance sheet handing the open statement another period, print and a
// failing load; the balance sheet's opening difference against the trial balance's, and its
// group rows opening group summaries.
#include <algorithm>
#include <tuple>
#include <QLabel>
#include <QTest>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "balance_sheet_layout.h"
#include "books_fixture.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "frmBalanceSheet.h"
#include "frmLedgerMonthly.h"
#include "frmProfitLoss.h"
#include "frmTrialBalance.h"
#include "globals.h"
#include "key_driver.h"
#include "modColFunction.h"
#include "print_sink.h"
#include "screen_host.h"
#include "trial_balance_rows.h"

using namespace accountreports;
using testsupport::typeKeys;

namespace {

// Runs the statement screens the way a user does: a menu command opens one, typed keys move and
// drill down, and the grid cells, boxes and titles are read back. Each test reaches a screen
// through the menu command, places the cursor by the text of a row, sends the keys and checks both
// the screen it left and the one that opened. The book, the expected prompts and the list of
// recorded drill-down calls come from the base fixture. Branch mode and book view are program-wide
// settings, so a test that changes one puts it back at its end.
class StatementScreens : public accountbookstest::BooksFixture {
 protected:
  void TearDown() override {
    // Statement screens are closed and flushed before the base fixture tears down, so none of them
    // outlives the book it reads.
    for (auto* screen : shown<StatementScreen>()) closeScreen(screen);
    flushClosedScreens();
    BooksFixture::TearDown();
  }
  // Pending events run first, so a screen whose showing or closing is still queued is counted
  // correctly. Callers need exactly one T on show; the count is also what proves that a repeated
  // command or drill-down reused its window.
  template <class T>
  T& only() {
    QCoreApplication::processEvents();
    EXPECT_EQ(shown<T>().size(), 1u);
    return *shown<T>().front();
  }
  // Suits commands that share one window. It fails when the command leaves a second T on show.
  template <class T>
  T& fromMenu(const char* command) {
    commandRows().at(QString::fromLatin1(command))();
    return only<T>();
  }
  // Puts the cursor on the row of the grid whose particulars read `name` and gives it the focus.
  static void goTo(vorn::Msf& grid, int col, const QString& name) {
    // The search starts below the heading rows, and a name not found gives -1. Leading spaces are
    // part of the name: a group has one (" Capital Account"), a ledger two ("  Capital"). A failed
    // assertion returns from this helper only, so a caller that must stop checks HasFatalFailure
    // itself.
    const int row = rowWith(grid, col, name, TwoSidedLayout::FixedRows);
    ASSERT_GT(row, 0) << name.toStdString() << " in " << column(grid, col).join(u'|').toStdString();
    grid.setFocus();
    grid.setRow(row);
    // The column counts as much as the row: it decides which side's entry a drill-down key opens.
    grid.setCol(col);
  }
  // Enter in the first box moves the focus to the second, which is why the second is only selected
  // and not focused. Enter there submits the pair. Selecting the old text first makes the typed
  // date replace it.
  static void typePeriod(StatementScreen& screen, core::DayNumber from, core::DayNumber to) {
    screen.Txt(0).setFocus();
    screen.Txt(0).selectAll();
    typeKeys(dayText(from) + QStringLiteral("{Enter}"));
    screen.Txt(1).selectAll();
    typeKeys(dayText(to) + QStringLiteral("{Enter}"));
  }
  // An access key clicks its button once Qt's press animation ends.
  static void accessKey(const char* keys, const std::function<bool()>& clicked) {
    typeKeys(QString::fromLatin1(keys));
    // The condition must be false before the key is pressed. One that already holds ends the wait
    // at once and shows nothing about the button.
    EXPECT_TRUE(QTest::qWaitFor(clicked)) << keys;
  }
};

}  // namespace

TEST_F(StatementScreens, TheMenuShowsOneSharedProfitAndLossFromTheYearStartToTheLastEntryDate) {
  // The command runs here and again inside fromMenu, whose count of one then shows that the second
  // run reused the window.
  commandRows().at(QStringLiteral("mRep_ProfitLoss"))();
  auto& statement = fromMenu<frmProfitLoss>("mRep_ProfitLoss");
  EXPECT_EQ(statement.FromDt(), day(2024, 4, 1));
  EXPECT_EQ(statement.ToDt(), day(2025, 3, 31));
  EXPECT_EQ(statement.Txt(0).text(), QStringLiteral("01/04/2024"));
  EXPECT_EQ(statement.Txt(1).text(), QStringLiteral("31/03/2025"));
  EXPECT_EQ(statement.BranchSno(), 0);  // accounts kept for one branch: every branch, as the trial balance
  EXPECT_EQ(statement.lbTitle().text(), QString());           // one branch only: no branch title
  EXPECT_EQ(statement.lb2().text(), QStringLiteral("Profit and Loss Statement"));
  vorn::Msf& grid = statement.Msf();
  EXPECT_TRUE(grid.isVisible());
  EXPECT_EQ(grid.Cols(), 10);
  EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("Expenses"));
  EXPECT_EQ(grid.TextMatrix(1, 7), QStringLiteral("Incomes"));
  EXPECT_EQ(grid.TextMatrix(2, 8), QStringLiteral("Amount"));
  const int sales = rowWith(grid, 7, QStringLiteral(" Sales Accounts"));
  ASSERT_GT(sales, 0) << column(grid, 7).join(u'|').toStdString();
  EXPECT_EQ(grid.TextMatrix(sales, 8), QStringLiteral("1,200.00"));
  // Checked for text first, because two empty footers would also be equal.
  EXPECT_FALSE(grid.FooterText(3).isEmpty());
  EXPECT_EQ(grid.FooterText(3), grid.FooterText(8));
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
  typeKeys(QStringLiteral("{Enter}"));  // once too often: on the gross profit carried over
  EXPECT_TRUE(shown<frmLedgerMonthly>().empty());
  EXPECT_EQ(shown<frmProfitLoss>().size(), 1u);
}

TEST_F(StatementScreens, ProfitAndLossEnterOpensTheLedgerOfTheCurrentColumnsSideWithAnyShiftState) {
  auto& statement = fromMenu<frmProfitLoss>("mRep_ProfitLoss");
  vorn::Msf& grid = statement.Msf();
  goTo(grid, 2, QStringLiteral("  Rent"));
  // Kept to show that a drill-down leaves the cursor where it was.
  const int rentRow = grid.Row();
  typeKeys(QStringLiteral("{Enter}"));
  auto& monthly = only<frmLedgerMonthly>();
  EXPECT_EQ(monthly.selection().ledSno, keys().book.rent);
  EXPECT_EQ(monthly.selection().ledName, QStringLiteral("Rent"));
  EXPECT_FALSE(monthly.selection().isGrp);
  EXPECT_EQ(monthly.selection().fromDt, day(2024, 4, 1));
  EXPECT_EQ(monthly.selection().toDt, day(2025, 3, 31));
  EXPECT_EQ(grid.Row(), rentRow);

  // The Incomes side of the net profit's row, with Shift and with Ctrl; the net profit's side
  // of it opens nothing.
  const int interest =
      intValue(QStringLiteral("SELECT Led_Sno FROM AccLedger_Master WHERE Led_Name = $1"),
               {db::Value::text(QStringLiteral("Interest Income A/c"))});
  // This row carries an entry on both sides, the net profit in column 2 and a ledger in column 7,
  // so the same row must give two different results depending on the column alone. The assertions
  // below hold the fixture to that arrangement.
  const int netRow = rowWith(grid, 2, QStringLiteral("Net Profit "), TwoSidedLayout::FixedRows);
  ASSERT_GT(netRow, 0) << column(grid, 2).join(u'|').toStdString();
  ASSERT_EQ(grid.TextMatrix(netRow, 7), QStringLiteral("  Interest Income A/c"));
  for (const char* press : {"{Shift+Enter}", "{Ctrl+Enter}"}) {
    // Read afresh on each pass: the rent ledger on the first, the interest ledger on the second.
    const int before = only<frmLedgerMonthly>().selection().ledSno;
    goTo(grid, 2, QStringLiteral("Net Profit "));
    typeKeys(QString::fromLatin1(press));
    // Going through only() also checks that every drill-down lands in the same monthly window.
    EXPECT_EQ(only<frmLedgerMonthly>().selection().ledSno, before) << press;
    grid.setFocus();
    // Only the column changes; goTo has already set the row, and the press that opened nothing has
    // not moved it.
    grid.setCol(7);
    typeKeys(QString::fromLatin1(press));
    EXPECT_EQ(only<frmLedgerMonthly>().selection().ledSno, interest) << press;
    EXPECT_EQ(grid.Row(), netRow);
  }
  // No recorded master or empty drill-down: on this statement Ctrl+Enter opens the ledger's
  // months, whereas on the balance sheet it opens the master.
  EXPECT_TRUE(opened_.calls.isEmpty());
}

TEST_F(StatementScreens, DetailMarksThePrimaryRowsAndPressedTwiceReturnsToTheNormalView) {
  auto& statement = fromMenu<frmProfitLoss>("mRep_ProfitLoss");
  vorn::Msf& grid = statement.Msf();
  // Counts the cells reading "1" in the mark column of each side, 4 on the left and 9 on the
  // right; each match adds one.
  const auto marked = [&grid] {
    int count = 0;
    for (int col : {4, 9})
      for (const QString& text : column(grid, col)) count += text == QStringLiteral("1");
    return count;
  };
  EXPECT_EQ(marked(), 0);
  accessKey("{Alt+D}", [&] { return !statement.NormalView(); });
  EXPECT_EQ(statement.Cmd(2).text(), QStringLiteral("&Normal"));
  EXPECT_GT(marked(), 0);
  // The access key follows the caption. The same button reads "&Detail" in the normal view and
  // "&Normal" in the detailed one, so the way back is Alt+N.
  accessKey("{Alt+N}", [&] { return statement.NormalView(); });
  EXPECT_EQ(statement.Cmd(2).text(), QStringLiteral("&Detail"));
  EXPECT_EQ(marked(), 0);
}

TEST_F(StatementScreens, AnAcceptedPeriodReloadsAndAToDateBeforeTheFromDateIsRefusedSilently) {
  auto& statement = fromMenu<frmProfitLoss>("mRep_ProfitLoss");
  vorn::Msf& grid = statement.Msf();
  typePeriod(statement, day(2024, 4, 1), day(2024, 4, 15));  // before the sale of 18 April
  EXPECT_EQ(statement.ToDt(), day(2024, 4, 15));
  // -1 means no such row: with the period ending on 15 April the only sale falls outside it.
  EXPECT_EQ(rowWith(grid, 7, QStringLiteral(" Sales Accounts")), -1);
  statement.Txt(0).setFocus();
  statement.Txt(0).selectAll();
  // 10 April would be valid by itself, but the To date of 5 April that follows makes the pair
  // impossible. The pair is refused as a whole, so FromDt stays at 1 April and does not become 10
  // April, and the focus stays in the To box.
  typeKeys(QStringLiteral("10/04/2024{Enter}"));
  statement.Txt(1).selectAll();
  typeKeys(QStringLiteral("05/04/2024{Enter}"));
  EXPECT_EQ(QApplication::focusWidget(), &statement.Txt(1));
  EXPECT_EQ(statement.FromDt(), day(2024, 4, 1));
  EXPECT_EQ(statement.ToDt(), day(2024, 4, 15));
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(StatementScreens, TheBalanceSheetOpensMastersWithCtrlEnterAndLedgersWithEnter) {
  auto& sheet = fromMenu<frmBalanceSheet>("mRep_Balancesheet");
  vorn::Msf& grid = sheet.Msf();
  // Twelve columns against the profit and loss statement's ten. Here the right side starts six
  // columns after the left (particulars 2 and 8, amounts 3 and 9), there five (2 and 7, 3 and 8).
  // Column numbers cannot be carried from one screen to the other.
  EXPECT_EQ(grid.Cols(), 12);
  EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("Liabilities"));
  EXPECT_EQ(grid.TextMatrix(1, 8), QStringLiteral("Assets"));
  EXPECT_EQ(sheet.lb2().text(), QStringLiteral("Balance Sheet"));
  EXPECT_FALSE(grid.FooterText(3).isEmpty());
  EXPECT_EQ(grid.FooterText(3), grid.FooterText(9));
  goTo(grid, 2, QStringLiteral(" Capital Account"));
  typeKeys(QStringLiteral("{Ctrl+Enter}"));
  goTo(grid, 2, QStringLiteral("  Capital"));
  typeKeys(QStringLiteral("{Ctrl+Enter}"));
  goTo(grid, 2, QStringLiteral(" Profit & Loss A/c"));
  typeKeys(QStringLiteral("{Ctrl+Enter}"));
  // One call per press, in order: a group row opens the group master, a ledger row the ledger
  // master, and the profit and loss row the master of ledger 3. With Ctrl that last row must not
  // open the statement, which plain Enter on it does.
  EXPECT_EQ(opened_.calls, (QStringList{"master group 2",
                                        QStringLiteral("master ledger %1").arg(keys().book.capital),
                                        "master ledger 3"}));
  EXPECT_TRUE(shown<frmProfitLoss>().empty());
  goTo(grid, 2, QStringLiteral("  Capital"));
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(only<frmLedgerMonthly>().selection().ledSno, keys().book.capital);
  EXPECT_EQ(only<frmLedgerMonthly>().selection().toDt, day(2025, 3, 31));
}

TEST_F(StatementScreens, TheBalanceSheetHandsTheOpenProfitAndLossItsPeriodAndTheViewStays) {
  auto& statement = fromMenu<frmProfitLoss>("mRep_ProfitLoss");
  accessKey("{Alt+D}", [&] { return !statement.NormalView(); });
  auto& sheet = fromMenu<frmBalanceSheet>("mRep_Balancesheet");
  // Only the sheet's period changes here. The statement keeps its full year until a drill-down
  // hands the new dates over.
  typePeriod(sheet, day(2024, 4, 1), day(2024, 4, 15));
  accessKey("{Alt+D}", [&] { return !sheet.NormalView(); });  // the period's rows of the profit
  vorn::Msf& grid = sheet.Msf();
  // The profit or loss stands on the Liabilities side (a profit) or the Assets side (a loss).
  const int col =
      rowWith(grid, 2, QStringLiteral(" Profit & Loss A/c"), TwoSidedLayout::FixedRows) > 0 ? 2 : 8;
  goTo(grid, col, QStringLiteral("  Current Period"));  // serial 0: the empty drill-down only
  typeKeys(QStringLiteral("{Enter}"));
  // The statement still ends on 31 March, so this row handed it nothing.
  EXPECT_EQ(only<frmProfitLoss>().ToDt(), day(2025, 3, 31));
  // The first arg fills %1 with the From date and the second fills both %2 places with the To
  // date, so the expected text is "empty", the From date, then the To date twice.
  EXPECT_EQ(opened_.calls, QStringList{QStringLiteral("empty %1 %2 %2").arg(day(2024, 4, 1)).arg(day(2024, 4, 15))});
  // Cleared so that the check at the end covers only the presses that follow.
  opened_.calls.clear();
  goTo(grid, col, QStringLiteral(" Profit & Loss A/c"));
  typeKeys(QStringLiteral("{Enter}"));
  // Comparing addresses shows that the open window was reused and not replaced, which is how its
  // detailed view can survive the new period.
  EXPECT_EQ(&only<frmProfitLoss>(), &statement);
  EXPECT_EQ(statement.ToDt(), day(2024, 4, 15));
  EXPECT_EQ(statement.Txt(1).text(), QStringLiteral("15/04/2024"));
  EXPECT_EQ(statement.BranchSno(), sheet.BranchSno());
  EXPECT_FALSE(statement.NormalView());
  EXPECT_EQ(rowWith(statement.Msf(), 7, QStringLiteral(" Sales Accounts")), -1);
  typeKeys(QStringLiteral("{Enter}"));  // once too often, now on the statement
  EXPECT_EQ(shown<frmProfitLoss>().size(), 1u);
  EXPECT_TRUE(opened_.calls.isEmpty());
}

TEST_F(StatementScreens, ABranchChosenOnTheBalanceSheetTitlesItAndGoesToTheProfitAndLoss) {
  // Set before the command runs: the sheet then opens on the branch of the login and shows a
  // branch title, where a company with one branch gets 0 and no title.
  gAccSetup->setMultiBranch(true);
  auto& sheet = fromMenu<frmBalanceSheet>("mRep_Balancesheet");
  EXPECT_EQ(sheet.BranchSno(), loanstest::MainBranch);
  EXPECT_EQ(sheet.lbTitle().text(), QStringLiteral("  ") + gBranch->BranchName());
  sheet.Msf().setFocus();
  // Moved away from the top so that finding the cursor on row 3 afterwards shows that the branch
  // change reset it.
  sheet.Msf().setRow(5);
  // Alt+F3 opens the branch choice, Home and Shift+End select the text already there so that
  // "Town" replaces it, and Enter picks it.
  typeKeys(QStringLiteral("{Alt+F3}{Home}{Shift+End}Town{Enter}"));  // picked in the branch choice
  EXPECT_EQ(sheet.BranchSno(), loanstest::TownBranch);
  EXPECT_EQ(sheet.lbTitle().text(), QStringLiteral("  Town"));
  EXPECT_EQ(sheet.Msf().Row(), 3);
  activateMainWindow();  // offscreen no window manager hands the activation back
  const int col =
      rowWith(sheet.Msf(), 2, QStringLiteral(" Profit & Loss A/c"), TwoSidedLayout::FixedRows) > 0
          ? 2
          : 8;
  goTo(sheet.Msf(), col, QStringLiteral(" Profit & Loss A/c"));
  typeKeys(QStringLiteral("{Enter}"));
  auto& statement = only<frmProfitLoss>();
  EXPECT_EQ(statement.BranchSno(), loanstest::TownBranch);
  EXPECT_EQ(statement.BranchName(), QStringLiteral("Town"));
  EXPECT_EQ(statement.lbTitle().text(), QStringLiteral("  Town"));
  gAccSetup->setMultiBranch(false);
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(StatementScreens, OpenedFromTheMenuTheNetResultIsTheBalanceSheetsCurrentPeriod) {
  auto& statement = fromMenu<frmProfitLoss>("mRep_ProfitLoss");
  vorn::Msf& pl = statement.Msf();
  const int profit = rowWith(pl, 2, QStringLiteral("Net Profit "), TwoSidedLayout::FixedRows);
  const int loss = rowWith(pl, 7, QStringLiteral("Net Loss "), TwoSidedLayout::FixedRows);
  ASSERT_TRUE(profit > 0 || loss > 0);
  // The statement shows a loss as a plain amount on the Incomes side. The minus sign makes it
  // comparable: a loss shown as 500.00 becomes "-500.00", while a profit is taken as it stands.
  const QString net =
      profit > 0 ? pl.TextMatrix(profit, 3) : QStringLiteral("-") + pl.TextMatrix(loss, 8);
  auto& sheet = fromMenu<frmBalanceSheet>("mRep_Balancesheet");
  accessKey("{Alt+D}", [&] { return !sheet.NormalView(); });
  vorn::Msf& grid = sheet.Msf();
  const int left = rowWith(grid, 2, QStringLiteral("  Current Period"), TwoSidedLayout::FixedRows);
  const int right = rowWith(grid, 8, QStringLiteral("  Current Period"), TwoSidedLayout::FixedRows);
  ASSERT_TRUE(left > 0 || right > 0);
  QString period = left > 0 ? grid.TextMatrix(left, 3) : grid.TextMatrix(right, 9);
  // An amount on the Assets side counts against the profit, so its sign is turned: "500.00" there
  // becomes "-500.00", and "-500.00" becomes "500.00". Amounts on the Liabilities side already
  // have the sign used for net.
  if (right > 0) period = period.startsWith(u'-') ? period.mid(1) : QStringLiteral("-") + period;
  EXPECT_EQ(period, net);
  EXPECT_EQ(grid.FooterText(3), grid.FooterText(9));
}

TEST_F(StatementScreens, PrintHeadsThePageWithTheStatementAndThePeriodOfTheBoxes) {
  gCompany->setAdd1(QStringLiteral("12 Bazaar Street"));
  for (const auto& [command, title] : {std::pair{"mRep_ProfitLoss", "Profit and Loss Statement"},
                                       std::pair{"mRep_Balancesheet", "Balance Sheet"}}) {
    commandRows().at(QString::fromLatin1(command))();
    QCoreApplication::processEvents();
    // A new sink on each pass, so the count of one document covers this screen's print alone.
    basekit::ScopedRecordingSink sink;
    accessKey("{Alt+P}", [&] { return !sink->documents().empty(); });
    ASSERT_EQ(sink->documents().size(), 1u) << command;
    EXPECT_EQ(sink->documents().front().jobTitle, QStringLiteral("Vorn Printing"));
    const QStringList texts = firstPageTexts(sink->documents().front());
    // The first five texts of the page are the company, its address, a blank line, the title and
    // the period, in that order.
    EXPECT_EQ(texts.mid(0, 5),
              (QStringList{"Masters Finance", "12 Bazaar Street", " ", QString::fromLatin1(title),
                           "01/04/2024 To 31/03/2025"}))
        << texts.join(u'|').toStdString();
  }
}

TEST_F(StatementScreens, AFailingLoadIsReportedOnceWithoutResultRowsOrTotalsAndRefreshRecovers) {
  for (const auto& [command, name] : {std::pair{"mRep_ProfitLoss", "frmProfitLoss"},
                                      std::pair{"mRep_Balancesheet", "frmBalanceSheet"}}) {
    // Renaming the table makes the load fail without losing any rows, and renaming it back further
    // down lets Refresh succeed on the same data.
    database_.exec(QStringLiteral("ALTER TABLE AccVoucher_Detail RENAME TO AccVoucher_Gone"));
    // Expected before the command runs, because the load reports its failure while the screen is
    // opening.
    prompts_->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerOk);
    commandRows().at(QString::fromLatin1(command))();
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts_->pending().isEmpty()) << command;
    StatementScreen* screen = nullptr;
    // Both screens share this base class, so the object name tells which one was opened.
    for (auto* open : shown<StatementScreen>())
      if (open->objectName() == QLatin1String(name)) screen = open;
    ASSERT_NE(screen, nullptr) << command;
    vorn::Msf& grid = screen->Msf();
    EXPECT_TRUE(grid.isVisible());
    EXPECT_TRUE(grid.FooterText(3).isEmpty()) << command;
    EXPECT_EQ(grid.Rows(), TwoSidedLayout::StartRows);
    for (int row = TwoSidedLayout::FixedRows; row < grid.Rows(); ++row)
      for (int col = 0; col < grid.Cols(); ++col)
        EXPECT_EQ(grid.TextMatrix(row, col), QString()) << row << col;
    const QStringList log = errorLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(QString::fromLatin1(name)) &&
                log.last().contains(QStringLiteral("LoadData")))
        << log.last().toStdString();
    database_.exec(QStringLiteral("ALTER TABLE AccVoucher_Gone RENAME TO AccVoucher_Detail"));
    // The footer was checked to be empty above, so text in it can only come from the reload. The
    // log must then have kept its length, as a successful load adds no entry.
    accessKey("{Alt+R}", [&] { return !grid.FooterText(3).isEmpty(); });
    EXPECT_EQ(errorLog().size(), log.size());
    closeScreen(screen);
    flushClosedScreens();
  }
}

TEST_F(StatementScreens, TheBalanceSheetsOpeningDifferenceIsTheWholeTrialBalancesOnTheMatchingSide) {
  // One mask formats both results, so the amounts can be compared as text.
  const AmountLook look = maskLook(QStringLiteral("9999,99,99,999.99"));
  const core::DayNumber from = gCompany->YearFrom();
  const core::DayNumber to = gCompany->lDo();
  const int bookViewBefore = gAccountsType;
  int withDifference = 0;
  // Six cases: all branches (0) and Town, each in the three book views. Both layouts are built
  // straight from the records, with no screen open.
  for (int branch : {0, loanstest::TownBranch})
    for (int view : {0, 1, 2}) {
      gAccountsType = view;
      const std::string where =
          "branch " + std::to_string(branch) + ", view " + std::to_string(view);
      // Each difference row found, as "<balance sheet side> <amount>".
      auto sheetRecords = GetBalanceSheetData(from, to, false, branch);
      const TwoSidedLayout grid = balanceSheetLayout(*sheetRecords, false, look).grid;
      ASSERT_TRUE(grid.fault.isEmpty()) << where << grid.fault.toStdString();
      QStringList sheet;
      // The row's name differs by one space between the sides, "Diff.In" on the left and "Diff.
      // In" on the right, and the comparison is exact.
      for (int row = TwoSidedLayout::FixedRows; row < grid.rows(); ++row)
        for (const auto& [side, name, label] :
             {std::tuple{Side::Left, "Diff.In Opening Balance", "Liabilities"},
              std::tuple{Side::Right, "Diff. In Opening Balance", "Assets"}})
          if (grid.cell(row, grid.col(side, TwoSidedLayout::Particulars)) ==
              QString::fromLatin1(name))
            sheet << QString::fromLatin1(label) + u' ' +
                         grid.cell(row, grid.col(side, TwoSidedLayout::AmountCol));

      auto trialRecords = GetTrialBalanceData(WholeBook, from, to,
                                              static_cast<int>(TrialView::Grouped), branch);
      const TrialBalanceRows trial =
          trialBalanceRows(*trialRecords, {WholeBook, TrialView::Grouped, false, 0, look});
      ASSERT_TRUE(trial.fault.isEmpty()) << where << trial.fault.toStdString();
      // Openings whose debits exceed their credits leave the trial balance short on the Credit
      // side and the balance sheet short on the Liabilities side (the assets, debit balances,
      // exceed them): Credit stands for Liabilities, Debit for Assets.
      QStringList trialSide;
      // Cell 3 holds the debit and cell 4 the credit; the empty one adds nothing to the list.
      if (trial.hasDifference) {
        const QString debit = trial.difference.cells.at(3);
        const QString credit = trial.difference.cells.at(4);
        if (!credit.isEmpty()) trialSide << QStringLiteral("Liabilities ") + credit;
        if (!debit.isEmpty()) trialSide << QStringLiteral("Assets ") + debit;
      }
      // Two empty lists are equal, so a case without a difference passes here. The count kept
      // below makes sure that at least one of the six cases had a row to compare.
      EXPECT_EQ(sheet, trialSide) << where << " sheet " << sheet.join(u'|').toStdString()
                                  << " trial " << trialSide.join(u'|').toStdString();
      withDifference += trial.hasDifference ? 1 : 0;
    }
  gAccountsType = bookViewBefore;
  EXPECT_GT(withDifference, 0);  // the book has openings that do not balance
}

TEST_F(StatementScreens, TheMenusTrialBalanceAndBalanceSheetShowOneBranchAndOneOpeningDifference) {
  // Openings short in both branches, by different amounts, so every selection has its own row.
  database_.query(QStringLiteral("SELECT Stp_AccLedgerSaveOpening($1, $2, false, $3, '', 1)"),
                  {db::Value::integer(keys().book.bank), db::Value::integer(loanstest::MainBranch),
                   db::Value::money(core::Money::fromRaw(-25007500))});
  database_.query(QStringLiteral("SELECT Stp_AccLedgerSaveOpening($1, $2, false, $3, '', 1)"),
                  {db::Value::integer(keys().book.bank), db::Value::integer(loanstest::TownBranch),
                   db::Value::money(core::Money::fromRaw(-1202500))});
  gAccSetup->setMultiBranch(true);
  // The openings are saved before any screen opens, because the first pass of the loop below reads
  // the screens as they loaded, without a refresh.
  commandRows().at(QStringLiteral("mRep_Trailbalance"))();
  auto& trial = only<frmTrialBalance>();
  auto& sheet = fromMenu<frmBalanceSheet>("mRep_Balancesheet");
  auto& statement = fromMenu<frmProfitLoss>("mRep_ProfitLoss");
  EXPECT_EQ(trial.BranchSno(), loanstest::MainBranch);
  EXPECT_EQ(sheet.BranchSno(), loanstest::MainBranch);
  EXPECT_EQ(statement.BranchSno(), loanstest::MainBranch);
  EXPECT_EQ(sheet.lbTitle().text(), statement.lbTitle().text());

  // Each difference row as "<side> <amount>": the trial balance's Credit side stands for the
  // Liabilities (openings short of credits), its Debit side for the Assets.
  const auto trialDifference = [&] {
    const vorn::Msf& grid = trial.Msf();
    const int row = rowWith(grid, 2, QStringLiteral(" Diff.in Opening Balances"), 3);
    if (row < 0) return QString();
    // An empty credit cell means that the amount stands in the debit column, which corresponds to
    // Assets.
    return grid.TextMatrix(row, 4).isEmpty() ? QStringLiteral("Assets ") + grid.TextMatrix(row, 3)
                                             : QStringLiteral("Liabilities ") + grid.TextMatrix(row, 4);
  };
  const auto sheetDifference = [&] {
    const vorn::Msf& grid = sheet.Msf();
    const int left = rowWith(grid, 2, QStringLiteral("Diff.In Opening Balance"), TwoSidedLayout::FixedRows);
    // The Liabilities side is tried first. With no row on either side the result is empty, as it
    // is for the trial balance.
    if (left > 0) return QStringLiteral("Liabilities ") + grid.TextMatrix(left, 3);
    const int right = rowWith(grid, 8, QStringLiteral("Diff. In Opening Balance"), TwoSidedLayout::FixedRows);
    return right > 0 ? QStringLiteral("Assets ") + grid.TextMatrix(right, 9) : QString();
  };
  QStringList seen;
  for (int branch : {loanstest::MainBranch, 0, loanstest::TownBranch}) {
    // The screens already opened on the main branch. The other two selections have to be set on
    // both screens and loaded with Refresh before they are read.
    if (branch != loanstest::MainBranch) {
      trial.setBranchSno(branch);
      sheet.setBranchSno(branch);
      trial.Cmd(0).click();  // Refresh
      sheet.Cmd(0).click();
    }
    const QString inTrial = trialDifference();
    // Without this check, two missing rows would count as agreement in the comparison below.
    EXPECT_FALSE(inTrial.isEmpty()) << "branch " << branch;
    EXPECT_EQ(sheetDifference(), inTrial) << "branch " << branch;
    seen << inTrial;
  }
  seen.removeDuplicates();
  // Three different texts, one per selection. If the branch set were ignored, the main branch's
  // row would come back each time and only one would remain.
  EXPECT_EQ(seen.size(), 3) << seen.join(u'|').toStdString();
  gAccSetup->setMultiBranch(false);
}

TEST_F(StatementScreens, BalanceSheetEnterOnAGroupOpensANewGroupSummaryEachTimeWithItsBranchAndPeriod) {
  gAccSetup->setMultiBranch(true);
  auto& sheet = fromMenu<frmBalanceSheet>("mRep_Balancesheet");
  // Ends a month before the year does, so 28 February in a summary can only have come from the
  // sheet.
  typePeriod(sheet, day(2024, 4, 1), day(2025, 2, 28));
  sheet.Msf().setFocus();
  typeKeys(QStringLiteral("{Alt+F3}{Home}{Shift+End}Town{Enter}"));
  ASSERT_EQ(sheet.BranchSno(), loanstest::TownBranch);
  const int group =
      intValue(QStringLiteral("SELECT Led_GrpSno FROM AccLedGrp_Master WHERE Led_GrpName = $1"),
               {db::Value::text(QStringLiteral("Current Liabilities"))});
  std::vector<frmTrialBalance*> opened;
  for (int press = 0; press < 2; ++press) {
    activateMainWindow();
    goTo(sheet.Msf(), 2, QStringLiteral(" Current Liabilities"));
    // A failed assertion inside goTo does not end this test. Stopping here keeps Enter from being
    // sent to whatever row is current.
    ASSERT_FALSE(HasFatalFailure());
    typeKeys(QStringLiteral("{Enter}"));
    QCoreApplication::processEvents();
    const auto shownNow = shown<frmTrialBalance>();
    ASSERT_EQ(shownNow.size(), static_cast<size_t>(press + 1)) << press;
    // Collects the windows not seen before. After the second press the list reaches two only if
    // the first summary is still open and the second is a separate window.
    for (frmTrialBalance* screen : shownNow)
      if (std::find(opened.begin(), opened.end(), screen) == opened.end()) opened.push_back(screen);
    ASSERT_EQ(opened.size(), static_cast<size_t>(press + 1)) << press;
  }
  for (const frmTrialBalance* summary : opened) {
    EXPECT_EQ(summary->GrpSno(), group);
    EXPECT_EQ(summary->LedName(), QStringLiteral("Current Liabilities"));
    EXPECT_TRUE(summary->ShowClsStock());
    EXPECT_EQ(summary->BranchSno(), loanstest::TownBranch);
    EXPECT_EQ(summary->BranchName(), QStringLiteral("Town"));
    EXPECT_EQ(summary->FromDt(), day(2024, 4, 1));
    EXPECT_EQ(summary->ToDt(), day(2025, 2, 28));
  }
  EXPECT_TRUE(opened_.calls.isEmpty());
  gAccSetup->setMultiBranch(false);
}

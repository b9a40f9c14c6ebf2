// The trial balance screen on the fixture book: the menu's windows and their captions, the
// record-choice prompt's group summary, the difference row's keys, expansion, drill-downs and
// the period they hand on, the view buttons, the option panel, the period check, print and a
// failing query.
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "books_fixture.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "frmAlter.h"
#include "frmLedgerMonthly.h"
#include "frmTrialBalance.h"
#include "globals.h"
#include "key_driver.h"
#include "print_sink.h"
#include "screen_host.h"

using namespace accountreports;
using testsupport::PromptKind;
using testsupport::typeKeys;

namespace {

const QString Difference = QStringLiteral(" Diff.in Opening Balances");
constexpr int CurrentAssets = 6;

// Helpers for driving the windows with keys and clicks. In the grid, rows 0 to 2 are headings and
// data starts at row 3, which is why many searches below start there; column 0 holds the serial, 1
// the group flag, 2 the name and 12 the count of rows under a group.
class TrialBalanceScreen : public accountbookstest::BooksFixture {
 protected:
  // A new window on the group (0 the whole book) for every branch, shown.
  frmTrialBalance& open(int grpSno = 0, const QString& name = {}) {
    auto& screen = newScreen<frmTrialBalance>();
    // The group and name have to be in place before the window is shown, because its first showing
    // loads the rows and a later one does not.
    screen.setGrpSno(grpSno);
    screen.setLedName(name);
    showScreen(&screen);
    QCoreApplication::processEvents();
    return screen;
  }
  template <class T>
  T& only() {
    QCoreApplication::processEvents();
    EXPECT_EQ(shown<T>().size(), 1u);
    return *shown<T>().front();
  }
  // The window other than this one.
  frmTrialBalance* other(const frmTrialBalance& than) {
    QCoreApplication::processEvents();
    for (frmTrialBalance* screen : shown<frmTrialBalance>())
      if (screen != &than) return screen;
    return nullptr;
  }
  static void onRow(vorn::Msf& grid, int row) {
    // Focus comes before the row because the keys typed next go to the widget with the focus.
    grid.setFocus();
    grid.setRow(row);
  }
};

}  // namespace

// The same menu command twice gives the same window. Once it is closed, the reference book points
// to a released window, so the last check looks at the number of shown windows instead.
TEST_F(TrialBalanceScreen, TheMenusTrialBalanceIsOneSharedWindowForTheCurrentBranch) {
  commandRows().at(QStringLiteral("mRep_Trailbalance"))();
  auto& book = only<frmTrialBalance>();
  EXPECT_EQ(book.BranchSno(), 0) << "accounts kept for one branch: every branch";
  EXPECT_EQ(book.lbTitle().text(), QStringLiteral("  Trial Balance"));
  EXPECT_EQ(book.Txt(0).text(), QStringLiteral("01/04/2024"));
  EXPECT_EQ(book.Txt(1).text(), QStringLiteral("31/03/2025"));
  EXPECT_TRUE(book.Cmd(3).isVisible());
  EXPECT_FALSE(book.Cmd(2).isVisible());
  EXPECT_EQ(book.Msf().Row(), 3);
  // The heading rows, the empty last row and the difference row are not counted.
  const int uncounted = 4 + (rowWith(book.Msf(), 2, Difference) > 0 ? 1 : 0);
  // With 20 grid rows and a difference row the label reads 20 - 5 = 15.
  EXPECT_EQ(book.lb(2).text(),
            QStringLiteral("Total Records : ") + QString::number(book.Msf().Rows() - uncounted));
  commandRows().at(QStringLiteral("mRep_Trailbalance"))();
  EXPECT_EQ(&only<frmTrialBalance>(), &book);
  closeReports();
  commandRows().at(QStringLiteral("mRep_Trailbalance"))();
  EXPECT_EQ(shown<frmTrialBalance>().size(), 1u);  // closing released it: a fresh one opens
}

// The caption the menu gives has three leading blanks. A load replaces it with a newly built
// title, which starts with two and reads Trial Balance when there is no name to show.
TEST_F(TrialBalanceScreen, TheCashBookKeepsItsCaptionUntilTheNextLoad) {
  // With branches in use the reloaded title also carries the branch name, so the change of caption
  // shows both parts.
  gAccSetup->setMultiBranch(true);
  commandRows().at(QStringLiteral("mRep_Accbook_Cashbook"))();
  auto& cash = only<frmTrialBalance>();
  EXPECT_EQ(cash.GrpSno(), 22);
  EXPECT_EQ(cash.lbTitle().text(), QStringLiteral("   Group Summary ( Cash Book )"));
  // A group window offers the monthly button, Cmd 2, in place of the detail button, Cmd 3; the
  // menu's whole-book window has it the other way round.
  EXPECT_TRUE(cash.Cmd(2).isVisible());
  EXPECT_FALSE(cash.Cmd(3).isVisible());
  EXPECT_EQ(rowWith(cash.Msf(), 2, Difference), -1);
  showScreen(&cash);  // a later activation does not reload
  QCoreApplication::processEvents();
  EXPECT_EQ(cash.lbTitle().text(), QStringLiteral("   Group Summary ( Cash Book )"));
  cash.Cmd(0).click();
  EXPECT_EQ(cash.lbTitle().text(), QStringLiteral("  Trial Balance - ") + gBranch->BranchName());
  commandRows().at(QStringLiteral("mRep_Accbook_Bankbook"))();
  frmTrialBalance* bank = other(cash);
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->GrpSno(), 23);
  EXPECT_EQ(bank->lbTitle().text(), QStringLiteral("   Group Summary ( Bank Book )"));
  EXPECT_GE(rowWith(bank->Msf(), 2, QStringLiteral("City Bank")), 3);
  gAccSetup->setMultiBranch(false);
}

// This is the path from the menu through the choice prompt to a group window: the keys pick the
// name in the prompt, and the new window then has the serial, the name, the branch and the
// company's year.
TEST_F(TrialBalanceScreen, TheGroupPromptOpensTheGroupsSummaryOverTheYear) {
  commandRows().at(QStringLiteral("mRep_Accbook_GroupSummary"))();
  auto& prompt = only<frmAlter>();
  EXPECT_EQ(prompt.AlterType(), 3);
  EXPECT_EQ(prompt.BranchSno(), 0) << "accounts kept for one branch: every branch";
  typeKeys(QStringLiteral("{Down}Trade Debtors{Enter}"));
  auto& summary = only<frmTrialBalance>();
  EXPECT_EQ(summary.GrpSno(), keys().book.tradeDebtors);
  EXPECT_EQ(summary.LedName(), QStringLiteral("Trade Debtors"));
  EXPECT_EQ(summary.BranchSno(), 0);
  EXPECT_EQ(summary.FromDt(), gCompany->YearFrom());
  EXPECT_EQ(summary.ToDt(), gCompany->YearTo());
  EXPECT_EQ(summary.lbTitle().text(), QStringLiteral("   Group Summary ( Trade Debtors )"));
  EXPECT_GE(rowWith(summary.Msf(), 2, QStringLiteral("Customer A")), 3);
  summary.Cmd(0).click();
  EXPECT_EQ(summary.lbTitle().text(), QStringLiteral("  Group Summary ( Trade Debtors )"));
}

// Serial 1 mixes the two kinds of window: the rows are those of the whole book, with the
// difference row, while the buttons are those of a group. The monthly summary then gets serial 1
// as a group.
TEST_F(TrialBalanceScreen, GroupOneSetByACallerIsTheWholeBookWithItsMonths) {
  auto& book = open(1);
  EXPECT_GE(rowWith(book.Msf(), 2, Difference), 3);
  EXPECT_TRUE(book.Cmd(2).isVisible());
  EXPECT_FALSE(book.Cmd(3).isVisible());
  book.Cmd(2).click();
  auto& months = only<frmLedgerMonthly>();
  EXPECT_TRUE(months.selection().isGrp);
  EXPECT_EQ(months.selection().ledSno, 1);
}

// The difference row has no serial and no group flag, and the last row is empty, so the keys have
// nothing to open. They are, in order, expand, open the master and drill down.
TEST_F(TrialBalanceScreen, TheDifferenceRowAndTheEmptyLastRowOpenAndExpandNothing) {
  auto& book = open();
  vorn::Msf& grid = book.Msf();
  const int difference = rowWith(grid, 2, Difference);
  ASSERT_GE(difference, 3);
  EXPECT_EQ(difference, grid.Rows() - 2);
  const int rows = grid.Rows();
  for (int row : {difference, grid.Rows() - 1}) {
    onRow(grid, row);
    typeKeys(QStringLiteral("{Shift+Enter}{Ctrl+Enter}{Enter}"));
  }
  EXPECT_EQ(grid.Rows(), rows);
  EXPECT_TRUE(opened_.calls.isEmpty());
  EXPECT_EQ(shown<frmTrialBalance>().size(), 1u);
  EXPECT_TRUE(shown<frmLedgerMonthly>().empty());
}

// Column 12 records how many rows an expansion put under a group, and a second Shift+Enter there
// adds nothing. Children are put in below the row without a reload; their amounts are already
// within the group's own, so the totals must not grow.
TEST_F(TrialBalanceScreen, AGroupExpandsOnceInPlaceAndTheDetailViewNotAtAll) {
  auto& book = open();
  vorn::Msf& grid = book.Msf();
  const int assets = rowWith(grid, 0, QString::number(CurrentAssets), 3);
  ASSERT_GE(assets, 3);
  const QString total = grid.FooterText(9);
  const QString count = book.lb(2).text();
  const int rows = grid.Rows();
  onRow(grid, assets);
  typeKeys(QStringLiteral("{Shift+Enter}"));
  EXPECT_GT(grid.Rows(), rows);
  EXPECT_EQ(grid.TextMatrix(assets + 1, 2).left(3), QStringLiteral("   "));
  EXPECT_EQ(grid.TextMatrix(assets, 12), QString::number(grid.Rows() - rows));
  EXPECT_EQ(grid.FooterText(9), total);  // the totals and the count stay
  EXPECT_EQ(book.lb(2).text(), count);
  const int expanded = grid.Rows();
  onRow(grid, assets);
  typeKeys(QStringLiteral("{Shift+Enter}"));
  EXPECT_EQ(grid.Rows(), expanded);
  // A sub-group expands under itself; a ledger row expands nothing.
  const int cash = rowWith(grid, 2, QStringLiteral("   Cash-in-Hand"), assets);
  ASSERT_GT(cash, assets);
  onRow(grid, cash);
  typeKeys(QStringLiteral("{Shift+Enter}"));
  EXPECT_GT(grid.Rows(), expanded);
  const int cashLedger = rowWith(grid, 2, QStringLiteral("      Cash"), cash);
  ASSERT_GT(cashLedger, cash);  // two levels below the window's level: six blanks
  const int afterCash = grid.Rows();
  onRow(grid, cashLedger);
  typeKeys(QStringLiteral("{Shift+Enter}"));
  EXPECT_EQ(grid.Rows(), afterCash);
  book.Cmd(3).click();
  EXPECT_EQ(book.view(), TrialView::Detail);
  // The view change reloaded the grid, so row numbers taken earlier no longer hold and the group
  // is searched for again.
  const int detailAssets = rowWith(grid, 0, QString::number(CurrentAssets), 3);
  ASSERT_GE(detailAssets, 3);
  EXPECT_GT(grid.TextMatrix(detailAssets, 12).toInt(), 0);
  const int detailRows = grid.Rows();
  onRow(grid, detailAssets);
  typeKeys(QStringLiteral("{Shift+Enter}"));
  EXPECT_EQ(grid.Rows(), detailRows);
}

// Opening a group hands on the accepted period, here from 1 April although 1 June is typed.
// Opening a ledger and the monthly button read the boxes as they stand, here 1 July. The two dates
// differ on purpose, so that reading the wrong source fails the test.
TEST_F(TrialBalanceScreen, EnterOpensAGroupOnTheAcceptedPeriodAndALedgerOnTheTypedOne) {
  auto& book = open();
  vorn::Msf& grid = book.Msf();
  // A From date typed but not accepted by leaving the To box.
  book.Txt(0).setFocus();
  book.Txt(0).selectAll();
  typeKeys(QStringLiteral("01/06/2024"));
  const int assets = rowWith(grid, 0, QString::number(CurrentAssets), 3);
  onRow(grid, assets);
  typeKeys(QStringLiteral("{Enter}"));
  frmTrialBalance* group = other(book);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GrpSno(), CurrentAssets);
  EXPECT_EQ(group->LedName(), QStringLiteral("Current Assets"));
  EXPECT_EQ(group->FromDt(), day(2024, 4, 1));
  EXPECT_EQ(group->Txt(0).text(), QStringLiteral("01/04/2024"));
  EXPECT_EQ(group->lbTitle().text(), QStringLiteral("  Group Summary ( Current Assets )"));
  // The group's window: a ledger row opens the shared monthly summary on the typed period.
  vorn::Msf& groupGrid = group->Msf();
  group->Txt(0).setFocus();
  group->Txt(0).selectAll();
  typeKeys(QStringLiteral("01/07/2024"));
  // Group 23 has to be expanded first: City Bank comes in as its child row, one level down and so
  // with three blanks.
  const int banks = rowWith(groupGrid, 0, QStringLiteral("23"), 3);
  ASSERT_GE(banks, 3);
  onRow(groupGrid, banks);
  typeKeys(QStringLiteral("{Shift+Enter}"));
  const int bank = rowWith(groupGrid, 2, QStringLiteral("   City Bank"), 3);
  ASSERT_GT(bank, 3);
  onRow(groupGrid, bank);
  typeKeys(QStringLiteral("{Enter}"));
  auto& months = only<frmLedgerMonthly>();
  EXPECT_EQ(months.selection().ledSno, keys().book.bank);
  EXPECT_FALSE(months.selection().isGrp);
  EXPECT_EQ(months.selection().ledName, QStringLiteral("City Bank"));
  EXPECT_EQ(months.selection().fromDt, day(2024, 7, 1));
  EXPECT_EQ(months.selection().toDt, day(2025, 3, 31));
  EXPECT_EQ(groupGrid.Row(), bank);  // the row is put back
  // "&Monthly" too reads the typed period.
  group->Cmd(2).click();
  EXPECT_TRUE(months.selection().isGrp);
  EXPECT_EQ(months.selection().ledSno, CurrentAssets);
  EXPECT_EQ(months.selection().ledName, QStringLiteral("Current Assets"));
  EXPECT_EQ(months.selection().fromDt, day(2024, 7, 1));
  // Ctrl+Enter opens the master of the row.
  onRow(groupGrid, bank);
  typeKeys(QStringLiteral("{Ctrl+Enter}"));
  onRow(groupGrid, banks);
  typeKeys(QStringLiteral("{Ctrl+Enter}"));
  EXPECT_EQ(opened_.calls, (QStringList{QStringLiteral("master ledger %1").arg(keys().book.bank),
                                        QStringLiteral("master group 23")}));
}

// Two rows are overwritten by hand: serials 0 and -1 with the group flag False are neither group
// nor ledger. Two keys on each row leave one call a row, whose last number is the day of the
// stock: the day before From, 31/03/2024, for the opening and To, 31/03/2025, for the closing.
TEST_F(TrialBalanceScreen, RowsThatAreNeitherGroupNorLedgerOpenNothing) {
  auto& book = open();
  vorn::Msf& grid = book.Msf();
  // The engine's rows without a serial of their own, in place of two data rows.
  const QString serials[] = {QStringLiteral("0"), QStringLiteral("-1")};
  const QString names[] = {QStringLiteral("Opening Stock"), QStringLiteral("Closing Stock")};
  for (int i = 0; i < 2; ++i) {
    grid.setTextMatrix(3 + i, 0, serials[i]);
    grid.setTextMatrix(3 + i, 1, QStringLiteral("False"));
    grid.setTextMatrix(3 + i, 2, QStringLiteral("   ") + names[i]);
    onRow(grid, 3 + i);
    typeKeys(QStringLiteral("{Enter}{Ctrl+Enter}"));
  }
  const core::DayNumber from = day(2024, 4, 1);
  const core::DayNumber to = day(2025, 3, 31);
  EXPECT_EQ(opened_.calls,
            (QStringList{QStringLiteral("empty %1 %2 %3").arg(from).arg(to).arg(from - 1),
                         QStringLiteral("empty %1 %2 %3").arg(from).arg(to).arg(to)}));
  EXPECT_EQ(shown<frmTrialBalance>().size(), 1u);
  EXPECT_TRUE(shown<frmLedgerMonthly>().empty());
}

// A caption names the view its button gives next, and a click changes the caption of that button
// alone. After Led Wise and then Detail the captions read &Normal and &Grouped together, and the
// next view follows the button pressed, not the view on the screen.
TEST_F(TrialBalanceScreen, TheViewButtonsEachFollowTheirOwnCaption) {
  auto& book = open();
  book.Cmd(4).click();
  EXPECT_EQ(book.view(), TrialView::LedgerWise);
  EXPECT_EQ(book.Cmd(4).text(), QStringLiteral("&Grouped"));
  const int ledger = rowWith(book.Msf(), 2, QStringLiteral("City Bank"), 3);
  EXPECT_GE(ledger, 3);  // not indented
  book.Cmd(3).click();
  EXPECT_EQ(book.view(), TrialView::Detail);
  EXPECT_EQ(book.Cmd(3).text(), QStringLiteral("&Normal"));
  EXPECT_EQ(book.Cmd(4).text(), QStringLiteral("&Grouped"));
  EXPECT_GE(rowWith(book.Msf(), 2, QStringLiteral("   City Bank"), 3), 3);
  // From the detail view this goes to grouped, not to ledger-wise, because the button still says
  // &Grouped.
  book.Cmd(4).click();
  EXPECT_EQ(book.view(), TrialView::Grouped);
  EXPECT_EQ(book.Cmd(4).text(), QStringLiteral("&Led Wise"));
  EXPECT_EQ(book.Cmd(3).text(), QStringLiteral("&Normal"));
  book.Cmd(3).click();  // "&Normal" gives the grouped view whatever the other button did
  EXPECT_EQ(book.view(), TrialView::Grouped);
  EXPECT_EQ(book.Cmd(3).text(), QStringLiteral("&Detail"));
  EXPECT_EQ(book.Msf().Row(), 3);
}

// The column sets are switched by width, where 0 hides a column. Balances show column 9 and hide
// column 6; with transactions it is the reverse, and column 11 has a width.
TEST_F(TrialBalanceScreen, TheOptionPanelClosesWithEscAndLoadsWithOk) {
  auto& book = open();
  vorn::Msf& grid = book.Msf();
  EXPECT_EQ(grid.ColWidth(9), 2000);
  EXPECT_EQ(grid.ColWidth(6), 0);
  book.Cmd(5).click();
  ASSERT_TRUE(book.frOption().isVisible());
  EXPECT_TRUE(book.Opt(0).hasFocus());
  typeKeys(QStringLiteral("{Esc}"));
  EXPECT_FALSE(book.frOption().isVisible());
  EXPECT_TRUE(book.isVisible());  // Esc closed the panel, not the window
  EXPECT_TRUE(grid.hasFocus());
  book.Cmd(5).click();
  typeKeys(QStringLiteral("{Down}"));
  EXPECT_TRUE(book.Opt(1).isChecked());
  // Enter on an option moves on to the OK button and does not load yet; the next Enter presses it.
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_TRUE(book.Cmd(6).hasFocus());
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_FALSE(book.frOption().isVisible());
  EXPECT_EQ(grid.ColWidth(2), 4800);
  EXPECT_EQ(grid.ColWidth(6), 1600);
  EXPECT_EQ(grid.ColWidth(9), 0);
  EXPECT_EQ(grid.ColWidth(11), 1600);
  EXPECT_TRUE(grid.hasFocus());
  typeKeys(QStringLiteral("{Enter}"));  // once too often: the first row opens its group or ledger
  QCoreApplication::processEvents();
  // The book itself counts as one, and the row opened either a group window or the monthly
  // summary, which makes two.
  EXPECT_EQ(shown<frmTrialBalance>().size() + shown<frmLedgerMonthly>().size(), 2u);
}

// The accepted period is kept in the Tags as day numbers, and both change together when the To box
// is accepted. With From typed as 1 July, a To of 30 June is refused and both Tags keep the old
// year; 31 July is then taken along with 1 July.
TEST_F(TrialBalanceScreen, AToDateBeforeTheFromDateIsRefusedWithAMessage) {
  auto& book = open();
  book.Txt(0).setFocus();
  book.Txt(0).selectAll();
  typeKeys(QStringLiteral("01/07/2024{Enter}"));
  book.Txt(1).setFocus();
  book.Txt(1).selectAll();
  prompts_->expect(PromptKind::Message, QStringLiteral("Below than from Date.."),
                   basekit::AnswerOk);
  typeKeys(QStringLiteral("30/06/2024{Enter}"));
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_TRUE(book.Txt(1).hasFocus());
  EXPECT_EQ(book.Txt(0).Tag(), QString::number(day(2024, 4, 1)));
  EXPECT_EQ(book.Txt(1).Tag(), QString::number(day(2025, 3, 31)));
  book.Txt(1).selectAll();
  typeKeys(QStringLiteral("31/07/2024{Enter}"));
  EXPECT_EQ(book.Txt(0).Tag(), QString::number(day(2024, 7, 1)));
  EXPECT_EQ(book.Txt(1).Tag(), QString::number(day(2024, 7, 31)));
  EXPECT_EQ(book.ToDt(), day(2025, 3, 31));  // the property keeps its value; loads read the boxes
  EXPECT_TRUE(book.Msf().isVisible());
}

// The job title is Vorn, one blank, the caption with its own three blanks, and Printing, which
// gives the four blanks in the expected text.
TEST_F(TrialBalanceScreen, PrintTitlesThePageWithTheCaptionAndPeriod) {
  commandRows().at(QStringLiteral("mRep_Accbook_Cashbook"))();
  auto& cash = only<frmTrialBalance>();
  basekit::ScopedRecordingSink sink;
  cash.Cmd(1).click();
  ASSERT_EQ(sink->documents().size(), 1u);
  EXPECT_EQ(sink->documents().front().jobTitle,
            QStringLiteral("Vorn    Group Summary ( Cash Book ) Printing"));
  const QStringList texts = firstPageTexts(sink->documents().front());
  EXPECT_TRUE(texts.contains(QStringLiteral("   Group Summary ( Cash Book )")))
      << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("01/04/2024 To 31/03/2025")));
  EXPECT_EQ(texts.indexOf(QStringLiteral("Masters Finance")) + 1,
            texts.indexOf(QStringLiteral(" ")));
}

// Renaming a table that the query reads makes the database refuse it. LoadData then returns false
// after one message, and the grid keeps no old rows or totals.
TEST_F(TrialBalanceScreen, AFailingQueryShowsItsTextOnceAndLeavesTheScreenUsable) {
  auto& book = open();
  database_.exec(QStringLiteral("ALTER TABLE AccVoucher_Detail RENAME TO AccVoucher_Detail_Gone"));
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerOk);
  EXPECT_FALSE(book.LoadData());
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(prompts_->shown().size(), 1u);
  EXPECT_EQ(book.Msf().Rows(), 4);  // the fresh heading and the empty last row only
  // An empty footer tells a failed load from an empty group, whose totals read 0.00.
  EXPECT_TRUE(book.Msf().FooterText(9).isEmpty());
  database_.exec(QStringLiteral("ALTER TABLE AccVoucher_Detail_Gone RENAME TO AccVoucher_Detail"));
  book.Cmd(0).click();
  EXPECT_TRUE(book.Msf().isVisible());
  EXPECT_GE(rowWith(book.Msf(), 2, Difference), 3);
}

// A load that finds nothing is a success: three heading rows and the empty last row make 4, so the
// count is 4 - 4 = 0. The amounts total 0.00 and the balance columns stay empty.
TEST_F(TrialBalanceScreen, AGroupWithNothingShowsNoRowsAndZeroTotals) {
  const int stock =
      intValue(QStringLiteral("SELECT Led_GrpSno FROM AccLedGrp_Master WHERE Led_GrpName = $1"),
               {db::Value::text(QStringLiteral("Stock-in-Hand"))});
  auto& summary = open(stock, QStringLiteral("Stock-in-Hand"));
  vorn::Msf& grid = summary.Msf();
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(summary.lb(2).text(), QStringLiteral("Total Records : 0"));
  for (int col : {3, 4, 6, 7, 9, 10})
    EXPECT_EQ(grid.FooterText(col), QStringLiteral("0.00")) << col;
  for (int col : {5, 8, 11}) EXPECT_TRUE(grid.FooterText(col).isEmpty()) << col;
}

// A count of 0 in column 12 does not mark a group as expanded. The row keeps its name while its
// serial is swapped, since the key looks the children up by column 0; with the serial of Current
// Assets back, the same key inserts rows.
TEST_F(TrialBalanceScreen, AnExpansionThatInsertedNothingCanBeTriedAgain) {
  auto& book = open();
  vorn::Msf& grid = book.Msf();
  const int assets = rowWith(grid, 0, QString::number(CurrentAssets), 3);
  ASSERT_GE(assets, 3);
  const int stock =
      intValue(QStringLiteral("SELECT Led_GrpSno FROM AccLedGrp_Master WHERE Led_GrpName = $1"),
               {db::Value::text(QStringLiteral("Stock-in-Hand"))});
  // The row stands for a group whose members all close at 0: nothing comes under it.
  grid.setTextMatrix(assets, 0, QString::number(stock));
  const int rows = grid.Rows();
  onRow(grid, assets);
  typeKeys(QStringLiteral("{Shift+Enter}"));
  EXPECT_EQ(grid.Rows(), rows);
  EXPECT_EQ(grid.TextMatrix(assets, 12), QStringLiteral("0"));
  grid.setTextMatrix(assets, 0, QString::number(CurrentAssets));
  onRow(grid, assets);
  typeKeys(QStringLiteral("{Shift+Enter}"));
  EXPECT_GT(grid.Rows(), rows);
}

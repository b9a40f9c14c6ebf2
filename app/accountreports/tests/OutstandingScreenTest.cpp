// The bill-wise and group outstanding on the fixture book: the lists from the menu, the entry
// lines and what they open, the period box, the group's expansion, drill-downs and toggles.
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "books_fixture.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "frmOutStandingGroup.h"
#include "frmOutStandingLedger.h"
#include "globals.h"
#include "key_driver.h"
#include "print_sink.h"
#include "screen_host.h"
#include "load_progress.h"

using namespace accountreports;
using testsupport::typeKeys;

namespace {

// Opens the ledger and group outstanding windows by menu command or show function and works them
// by keys and button clicks. Each test fetches its window through only(), puts the grid on a row
// it has looked up by cell text, then compares cells, footers, captions and dates. What a
// drill-down opens outside these windows is read from opened_, a list of calls in the order they
// were made. Focus and row have to be set before keys are typed, because the keys act on the
// focused control and the grid's current row.
class OutstandingScreen : public accountbookstest::BooksFixture {
protected:
  template <class T>
  T& only() {
    // Queued events run first so that windows still being shown or closed are settled before the
    // count. The count is an EXPECT because ASSERT needs a function returning void; callers must
    // therefore have exactly one window of type T open. Windows of other types do not matter.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown<T>().size(), 1u);
    return *shown<T>().front();
  }
  // The name is passed with leading spaces, yet the window title shows it as "( Sundry Debtors )",
  // so the padding must not reach the caption.
  frmOutStandingGroup& debtors() {
    const int sundryDebtors = 21;
    showGroupOutstanding(sundryDebtors, QStringLiteral("   Sundry Debtors"), 1);
    return only<frmOutStandingGroup>();
  }
};

}  // namespace

TEST_F(OutstandingScreen, ReceivablesAndPayablesFromTheMenu) {
  commandRows().at(QStringLiteral("mRep_OutStand_Receivables"))();
  auto& receivables = only<frmOutStandingLedger>();
  EXPECT_EQ(receivables.lbTitle().text(), QStringLiteral("    Pending Bills (Receivable)"));
  EXPECT_EQ(receivables.AdjNature(), 2);
  EXPECT_EQ(receivables.Txt(0).text(), QStringLiteral("01/04/2024"));
  EXPECT_EQ(receivables.Txt(1).text(), QStringLiteral("31/03/2025"));
  vorn::Msf& grid = receivables.Msf();
  // rowWith answers -1 when no row matches, and row 0 is the heading, so a real hit is 1 or more.
  EXPECT_GE(rowWith(grid, 7, QStringLiteral("Customer A")), 1);
  EXPECT_EQ(rowWith(grid, 7, QStringLiteral("Supplier B")), -1);
  // Both menu commands open the same window type, so the first window must go before only() can
  // count one again.
  closeReports();
  commandRows().at(QStringLiteral("mRep_OutStand_Payables"))();
  auto& payables = only<frmOutStandingLedger>();
  EXPECT_EQ(payables.lbTitle().text(), QStringLiteral("    Pending Bills (Payable)"));
  EXPECT_GE(rowWith(payables.Msf(), 7, QStringLiteral("Supplier B")), 1);
}

TEST_F(OutstandingScreen, EntryLinesOpenTheMasterTheReceiptOrTheVoucherBehindThem) {
  showLedgerOutstanding(keys().book.customer, QStringLiteral("  Customer A"), Window::New);
  auto& bills = only<frmOutStandingLedger>();
  EXPECT_EQ(bills.lbTitle().text(), QStringLiteral("    Ledger OurStanding (Customer A)"));
  // Taken in the normal view, so that the detail view's footer can be compared with it once the
  // entry lines are in.
  const QString billsTotal = bills.Msf().FooterText(9);
  bills.Cmd(2).click();
  EXPECT_EQ(bills.Cmd(2).text(), QStringLiteral("&Normal"));
  EXPECT_TRUE(bills.DetailView());
  vorn::Msf& grid = bills.Msf();
  EXPECT_EQ(grid.FooterText(9), billsTotal);  // the entry lines never count
  const int opening = rowWith(grid, 3, QStringLiteral("8"));
  const int posted = rowWith(grid, 4, QStringLiteral("501"));
  const int journal = rowWith(grid, 3, QStringLiteral("3"));
  ASSERT_GT(opening, 0);
  ASSERT_GT(posted, 0);
  ASSERT_GT(journal, 0);
  grid.setFocus();
  // Four rows get Enter but three calls are expected: row 1 and the opening row together account
  // for the single ledger master, then come loan 501 and the journal voucher. The calls are
  // compared as a list, so their order counts too.
  for (int row : {1, opening, posted, journal}) {
    grid.setRow(row);
    typeKeys(QStringLiteral("{Enter}"));
  }
  EXPECT_EQ(opened_.calls, (QStringList{QStringLiteral("master ledger %1").arg(keys().book.customer),
                                        QStringLiteral("loan 501 ") + grid.TextMatrix(posted, 3),
                                        QStringLiteral("voucher ") + grid.TextMatrix(journal, 2)}));
  EXPECT_EQ(bills.rowToSelect(), journal);
  gReloadLists = true;
  commandRows().at(QStringLiteral("mRep_Daybook"))();  // another window in front, then back
  QCoreApplication::processEvents();
  // The flag is global and may be used up while the day book comes to the front, so it is raised
  // again just before the bills return. The reload then has to land on rowToSelect(), the journal
  // row opened last, and clear the flag.
  gReloadLists = true;
  showScreen(&bills);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.Row(), journal);  // the reload comes back to the opened row
  EXPECT_FALSE(gReloadLists);
}

TEST_F(OutstandingScreen, ANewFromDateReloadsTheSameRowsAndPrintsTheNewPeriod) {
  showLedgerOutstanding(keys().book.supplier, QStringLiteral("Supplier B"), Window::New);
  auto& bills = only<frmOutStandingLedger>();
  const QStringList refs = column(bills.Msf(), 6);
  bills.Txt(0).setFocus();
  // Without the selection the typed date would be added to the text in the box instead of
  // replacing it.
  bills.Txt(0).selectAll();
  typeKeys(QStringLiteral("01/06/2024{Enter}"));
  // Enter in the second box leaves its date alone: the printed period runs from the new 01/06/2024
  // to the unchanged 31/03/2025. The references stay the same, so a later From date does not drop
  // bills from this list.
  bills.Txt(1).setFocus();
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(bills.FromDt(), day(2024, 6, 1));
  EXPECT_EQ(column(bills.Msf(), 6), refs);
  // The sink has to exist before the print button is clicked; it holds the printed documents for
  // the checks below.
  basekit::ScopedRecordingSink sink;
  bills.Cmd(1).click();
  ASSERT_EQ(sink->documents().size(), 1u);
  EXPECT_EQ(sink->documents().front().jobTitle, QStringLiteral("Vorn Printing"));
  const QStringList texts = firstPageTexts(sink->documents().front());
  EXPECT_TRUE(texts.contains(QStringLiteral("01/06/2024 To 31/03/2025"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("    Ledger OurStanding (Supplier B)")));
  EXPECT_EQ(texts.indexOf(QStringLiteral("Masters Finance")) + 1, texts.indexOf(QStringLiteral(" ")));
}

TEST_F(OutstandingScreen, GroupRowsExpandOnceWithoutTheGroupItself) {
  auto& group = debtors();
  EXPECT_EQ(group.lbTitle().text(), QStringLiteral("   Group OutStanding ( Sundry Debtors )"));
  vorn::Msf& grid = group.Msf();
  const int trade = rowWith(grid, 0, QString::number(keys().book.tradeDebtors), 2);
  ASSERT_GT(trade, 0);
  // Kept from before the expansion: the inserted rows break down an amount the group row already
  // carries, so the footer must read the same afterwards.
  const QString total = grid.FooterText(5);
  const int rows = grid.Rows();
  grid.setFocus();
  grid.setRow(trade);
  typeKeys(QStringLiteral("{Shift+Enter}"));
  // Child rows go directly below their group and their names are indented, hence the trim. The
  // next check makes sure the group is not listed again as its own first child.
  EXPECT_EQ(grid.TextMatrix(trade + 1, 2).trimmed(), QStringLiteral("Customer A"));
  EXPECT_NE(grid.TextMatrix(trade + 1, 0), QString::number(keys().book.tradeDebtors));
  EXPECT_GT(grid.TextMatrix(trade, 6).toInt(), 0);
  const int expanded = grid.Rows();
  EXPECT_GT(expanded, rows);
  grid.setRow(trade);
  typeKeys(QStringLiteral("{Shift+Enter}"));  // a second time: nothing
  EXPECT_EQ(grid.Rows(), expanded);
  grid.setRow(grid.Rows() - 1);  // the empty last row
  typeKeys(QStringLiteral("{Shift+Enter}{Ctrl+Enter}{Enter}"));
  EXPECT_EQ(grid.Rows(), expanded);
  EXPECT_EQ(grid.FooterText(5), total);
  EXPECT_TRUE(opened_.calls.isEmpty());
  EXPECT_EQ(shown<frmOutStandingGroup>().size(), 1u);
}

TEST_F(OutstandingScreen, EnterOpensDeeperGroupsAndLedgersOnTheParentsPeriod) {
  auto& group = debtors();
  // The To date is changed before drilling down, so that 30/09/2024 can be followed through the
  // deeper group and on into the ledger's bills.
  group.Txt(1).setFocus();
  group.Txt(1).selectAll();
  typeKeys(QStringLiteral("30/09/2024{Enter}"));
  EXPECT_EQ(group.ToDt(), day(2024, 9, 30));
  vorn::Msf& grid = group.Msf();
  const int trade = rowWith(grid, 0, QString::number(keys().book.tradeDebtors), 2);
  grid.setFocus();
  grid.setRow(trade);
  typeKeys(QStringLiteral("{Ctrl+Enter}"));
  EXPECT_EQ(opened_.calls, QStringList{QStringLiteral("master group %1").arg(keys().book.tradeDebtors)});
  // Ctrl+Enter went to the group's master, so the window, the focus and the row are all set again
  // before Enter is tried on the same group.
  showScreen(&group);
  grid.setFocus();
  grid.setRow(trade);
  typeKeys(QStringLiteral("{Enter}"));
  ASSERT_EQ(shown<frmOutStandingGroup>().size(), 2u);
  // Nothing is assumed about the order in which shown() lists the two windows; the deeper one is
  // whichever is not the parent.
  frmOutStandingGroup* deeper = shown<frmOutStandingGroup>().front() == &group ? shown<frmOutStandingGroup>().back()
                                                                               : shown<frmOutStandingGroup>().front();
  EXPECT_EQ(deeper->lbTitle().text(), QStringLiteral("   Group OutStanding ( Trade Debtors )"));
  EXPECT_EQ(deeper->ToDt(), day(2024, 9, 30));
  vorn::Msf& deeperGrid = deeper->Msf();
  const int customer = rowWith(deeperGrid, 0, QString::number(keys().book.customer), 2);
  ASSERT_GT(customer, 0);
  deeperGrid.setFocus();
  deeperGrid.setRow(customer);
  typeKeys(QStringLiteral("{Enter}"));
  auto& bills = only<frmOutStandingLedger>();
  EXPECT_EQ(bills.LedSno(), keys().book.customer);
  EXPECT_EQ(bills.OutStandingType(), 0);
  EXPECT_EQ(bills.ToDt(), day(2024, 9, 30));
  EXPECT_EQ(bills.lbTitle().text(), QStringLiteral("    Ledger OurStanding (Customer A)"));
}

// Each button acts on its own caption and leaves the other's as it was. Clicking Cmd 2, 3, 2, 3, 3
// gives the views 1, 2, 0, 0, 2.
TEST_F(OutstandingScreen, TheTwoTogglesFollowTheirOwnCaptions) {
  auto& group = debtors();
  group.Cmd(2).click();
  EXPECT_EQ(group.ViewType(), 1);
  EXPECT_EQ(group.Cmd(2).text(), QStringLiteral("&Normal"));
  group.Cmd(3).click();
  EXPECT_EQ(group.ViewType(), 2);
  EXPECT_EQ(group.Cmd(3).text(), QStringLiteral("&Grouped"));
  EXPECT_EQ(group.Cmd(2).text(), QStringLiteral("&Normal"));
  EXPECT_TRUE(group.Msf().FooterText(5).isEmpty());  // no total in the ledger-wise view
  QStringList names = column(group.Msf(), 2);
  // Rows without a name would break the comparison with the sorted copy, so they are taken out
  // first.
  names.removeAll(QString());
  QStringList sorted = names;
  sorted.sort();
  EXPECT_EQ(names, sorted);
  group.Cmd(2).click();  // "&Normal" sets the normal view whatever the other button reads
  EXPECT_EQ(group.ViewType(), 0);
  EXPECT_EQ(group.Cmd(2).text(), QStringLiteral("&Detail"));
  // This button still reads "&Grouped" although the view is already 0, so the click sets 0 again
  // and only renames it. Reaching view 2 takes one more click.
  group.Cmd(3).click();
  EXPECT_EQ(group.Cmd(3).text(), QStringLiteral("&Led Wise"));
  EXPECT_EQ(group.ViewType(), 0);
  group.Cmd(3).click();
  EXPECT_EQ(group.Cmd(3).text(), QStringLiteral("&Grouped"));
  EXPECT_EQ(group.ViewType(), 2);
  basekit::ScopedRecordingSink sink;
  group.Cmd(1).click();
  ASSERT_EQ(sink->documents().size(), 1u);
  EXPECT_EQ(sink->documents().front().jobTitle, QStringLiteral("Vorn    Group OutStanding ( Sundry Debtors ) Printing"));
}

TEST_F(OutstandingScreen, AFailingQueryShowsOneMessageAndLeavesTheHeadingOnly) {
  database_.exec(QStringLiteral("ALTER TABLE AccBillBreak_Detail RENAME TO AccBillBreak_Gone"));
  // The expected message must be registered before the window opens, since the list loads on
  // opening; an empty pending() afterwards shows that it came.
  prompts_->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerOk);
  showLedgerOutstanding(keys().book.customer, QStringLiteral("Customer A"), Window::New);
  auto& bills = only<frmOutStandingLedger>();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // Two rows are the heading and one blank row.
  EXPECT_EQ(bills.Msf().Rows(), 2);
  EXPECT_TRUE(bills.Msf().TextMatrix(1, 5).isEmpty());
  EXPECT_EQ(bills.lbTotal().text(), QString()) << "no count of a list that could not be read";
  EXPECT_EQ(bills.Msf().notice(), vorn::LoadProgress::failedNotice());
  // The checks above are EXPECTs, which do not leave the test when they fail, so the table gets
  // its name back either way.
  database_.exec(QStringLiteral("ALTER TABLE AccBillBreak_Gone RENAME TO AccBillBreak_Detail"));
}

// The voucher list and the daily and monthly summaries on the fixture book: what they open, the
// shared windows taking a new selection, the period box, Refresh and print.
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "clsUtility.h"
#include "books_fixture.h"
#include "clsGenCompany.h"
#include "frmLedgerDaily.h"
#include "frmLedgerMonthly.h"
#include "frmLedgerVoucher.h"
#include "globals.h"
#include "held_table.h"
#include "load_progress.h"
#include "key_driver.h"
#include "ledger_monthly_rows.h"
#include "print_sink.h"
#include "report_texts.h"
#include "screen_host.h"

using namespace accountreports;
using testsupport::typeKeys;

namespace {

// Opens the voucher list, daily summary and monthly summary on the book that BooksFixture sets up,
// then drives them by typed keys and button clicks. A test builds a LedgerSelection with
// borrower() or customer(), passes it to one of the show functions and takes the resulting window
// from only(). Results are read back from grid cells, labels, recorded prints and the opened_
// calls.
class LedgerBooksScreen : public accountbookstest::BooksFixture {
protected:
  // The two leading blanks in the name are deliberate: the voucher list is expected to show it
  // trimmed, while the daily summary's label keeps the blanks.
  LedgerSelection borrower(core::DayNumber from, core::DayNumber to) const {
    LedgerSelection s;
    s.ledSno = keys().partyLedger;
    s.ledName = QStringLiteral("  Lakshmi");
    s.fromDt = from;
    s.toDt = to;
    return s;
  }
  LedgerSelection customer(core::DayNumber from, core::DayNumber to) const {
    LedgerSelection s = borrower(from, to);
    s.ledSno = keys().book.customer;
    s.ledName = QStringLiteral("Customer A");
    return s;
  }
  // Pending events run first, so that windows just shown or closed are settled before they are
  // counted. The count of one is what tells a reused shared window from a second one opened beside
  // it.
  template <class T>
  T& only() {
    QCoreApplication::processEvents();
    EXPECT_EQ(shown<T>().size(), 1u);
    return *shown<T>().front();
  }
};

}  // namespace

TEST_F(LedgerBooksScreen, VoucherListOpensLoanAndReceiptEntriesAndNothingOnItsClosingLines) {
  showLedgerVoucher(borrower(day(2024, 4, 1), day(2024, 4, 30)), Window::New);
  auto& list = only<frmLedgerVoucher>();
  EXPECT_EQ(list.LedName(), QStringLiteral("Lakshmi"));
  EXPECT_EQ(list.lbTitle().text(), QStringLiteral("   Ledger Vouchers  ( Lakshmi )"));
  EXPECT_EQ(list.lbTotal().text(), QStringLiteral("Total Records : 2"));
  EXPECT_EQ(list.YearFrom(), gCompany->YearFrom());
  vorn::Msf& grid = list.Msf();
  // rowWith finds a row by the text of a column, here the voucher number in column 1, and gives -1
  // when no row has it. The two ASSERT_GT checks therefore stop the test before a missing voucher
  // would be used as a row number.
  const int loanRow = rowWith(grid, 1, QString::number(keys().loanVoucher));
  const int receiptRow = rowWith(grid, 1, QString::number(keys().receiptVoucher));
  ASSERT_GT(loanRow, 0);
  ASSERT_GT(receiptRow, 0);
  grid.setFocus();
  // The last two rows are Closing Balance and Current Total. Enter on them must add nothing to
  // opened_.calls, which is compared as a whole list below, order included.
  for (int row : {loanRow, receiptRow, grid.Rows() - 1, grid.Rows() - 2}) {
    grid.setRow(row);
    typeKeys(QStringLiteral("{Enter}"));
  }
  typeKeys(QStringLiteral("{Enter}"));  // once too often, on the Current Total line
  EXPECT_EQ(opened_.calls, (QStringList{QStringLiteral("loan %1 12").arg(keys().loanSno),
                                        QStringLiteral("loan %1 13").arg(keys().receiptSno)}));
  EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 5), QStringLiteral("Closing Balance"));
  EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 8), QStringLiteral("10,800.00"));  // 12,000 with interest less 1,200 received
}

TEST_F(LedgerBooksScreen, VoucherListReloadsOnlyForANewPeriodAndRefreshKeepsTheRow) {
  showLedgerVoucher(customer(day(2024, 4, 1), day(2025, 3, 31)), Window::New);
  auto& list = only<frmLedgerVoucher>();
  vorn::Msf& grid = list.Msf();
  // A text that loading would not produce is put into the first row: it stays as long as the rows
  // are left alone and goes when they are laid again, so it shows whether a reload took place.
  grid.setTextMatrix(1, 5, QStringLiteral("marker"));
  list.Txt(1).setFocus();
  typeKeys(QStringLiteral("{Enter}"));  // the same period: no reload
  EXPECT_EQ(grid.TextMatrix(1, 5), QStringLiteral("marker"));
  list.Txt(1).setFocus();
  // The box already holds a date, so its text is selected first and the typed date replaces it.
  list.Txt(1).selectAll();
  typeKeys(QStringLiteral("31/05/2024{Enter}"));
  EXPECT_EQ(list.ToDt(), day(2024, 5, 31));
  EXPECT_NE(grid.TextMatrix(1, 5), QStringLiteral("marker"));
  // Refresh over an unchanged period gives the same number of rows, so the selected row must come
  // back at the same index. Both the last row and the one before it are tried, because a list that
  // simply jumped to its end would pass with the last row alone.
  const int last = grid.Rows() - 1;
  grid.setRow(last - 1);
  list.Cmd(0).click();
  EXPECT_EQ(grid.Row(), last - 1);
  grid.setRow(last);
  list.Cmd(0).click();
  EXPECT_EQ(grid.Row(), last);
  list.Txt(1).setFocus();
  list.Txt(1).selectAll();
  typeKeys(QStringLiteral("30/04/2024{Enter}"));  // without the May receipt: a shorter list
  EXPECT_LT(grid.Rows() - 1, last);
  // The row kept from before now lies past the end of the shorter list, so the selection has to
  // land on the new last row.
  EXPECT_EQ(grid.Row(), grid.Rows() - 1);
}

TEST_F(LedgerBooksScreen, DailySummaryOpensTheVoucherListOfADayWithMovementsOnly) {
  showLedgerDaily(borrower(day(2024, 4, 9), day(2024, 4, 18)), Window::New);
  auto& daily = only<frmLedgerDaily>();
  vorn::Msf& grid = daily.Msf();
  EXPECT_EQ(daily.lbName()->text(), QStringLiteral("  Lakshmi"));
  // 9 to 18 April is ten days. With the opening and the empty row that makes 12 rows, filled up to
  // 15, and the 3 heading rows bring the grid to 18.
  EXPECT_EQ(grid.Rows(), 18);
  EXPECT_EQ(grid.Row(), 6);  // 10 April, the loan's day, the first with movements
  EXPECT_EQ(grid.TextMatrix(6, 3), QStringLiteral("12,000.00"));
  EXPECT_EQ(grid.TextMatrix(7, 5), QStringLiteral("12,000.00 Dr"));
  grid.setFocus();
  // Row 3 is the opening, 4 the empty row, 5 is 9 April without movements and 16 a filler row;
  // none of them may open a list. Row 6, the loan's day, comes last because the voucher list it
  // opens takes the keys from then on.
  for (int row : {3, 4, 5, 16, 6}) {
    grid.setRow(row);
    typeKeys(QStringLiteral("{Enter}"));
  }
  ASSERT_EQ(shown<frmLedgerVoucher>().size(), 1u);
  frmLedgerVoucher& day10 = *shown<frmLedgerVoucher>().front();
  EXPECT_EQ(day10.FromDt(), day(2024, 4, 10));
  EXPECT_EQ(day10.ToDt(), day(2024, 4, 10));
  EXPECT_EQ(day10.Txt(0).text(), QStringLiteral("10/04/2024"));
  typeKeys(QStringLiteral("{Enter}"));  // once too often, now in the voucher list
  // The first daily window has to go before another is opened with Window::New, or only() would
  // count two.
  closeReports();
  // In a group company Enter on the same row 6, which opened a list above, must open nothing.
  gCompany->setIsGroup(true);
  showLedgerDaily(borrower(day(2024, 4, 9), day(2024, 4, 18)), Window::New);
  auto& group = only<frmLedgerDaily>();
  group.Msf().setRow(6);
  group.Msf().setFocus();
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_TRUE(shown<frmLedgerVoucher>().empty());
  // The flag sits on the global company object, so it is put back. The checks since it was set are
  // EXPECTs, which let the test run on to this line even when they fail.
  gCompany->setIsGroup(false);
}

TEST_F(LedgerBooksScreen, MonthlySummaryDrillsIntoTheSharedDailyAndVoucherWindows) {
  showLedgerMonthly(borrower(day(2024, 4, 1), day(2025, 3, 31)), Window::Shared);
  auto& monthly = only<frmLedgerMonthly>();
  vorn::Msf& grid = monthly.Msf();
  // Grid row 5 is the first month: 3 heading rows, the opening and the empty row come before it.
  // April has the loan, so it is selected as the first month with movements.
  EXPECT_EQ(grid.Row(), 5);
  EXPECT_EQ(grid.TextMatrix(5, 2), monthText(2024, 4));
  grid.setFocus();
  typeKeys(QStringLiteral("{Shift+Enter}"));
  ASSERT_EQ(shown<frmLedgerDaily>().size(), 1u);
  EXPECT_EQ(shown<frmLedgerDaily>().front()->selection().fromDt, day(2024, 4, 1));
  EXPECT_EQ(shown<frmLedgerDaily>().front()->selection().toDt, day(2024, 4, 30));
  for (const char* keys : {"{Ctrl+Enter}", "{Alt+Enter}"}) {
    // The window opened by the keys before is in front now, so the monthly summary is brought back
    // and its grid focused before the next keys are typed.
    showScreen(&monthly);
    grid.setFocus();
    typeKeys(QString::fromLatin1(keys));
  }
  ASSERT_EQ(shown<frmLedgerVoucher>().size(), 1u);  // the shared window, twice
  EXPECT_EQ(shown<frmLedgerVoucher>().front()->ToDt(), day(2024, 4, 30));
  showScreen(&monthly);
  grid.setRow(6);  // May: no movements
  grid.setFocus();
  typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(shown<frmLedgerVoucher>().size(), 1u);
  // The count alone would not show a wrong drill into May, since the shared window would be reused
  // and still be one. Its period end, still 30 April, shows that it was left alone.
  EXPECT_EQ(shown<frmLedgerVoucher>().front()->ToDt(), day(2024, 4, 30));
}

TEST_F(LedgerBooksScreen, SharedWindowsTakeANewSelectionWithNameTitleAndPeriod) {
  showLedgerVoucher(borrower(day(2024, 4, 1), day(2024, 4, 30)), Window::Shared);
  showLedgerDaily(borrower(day(2024, 4, 1), day(2024, 4, 30)), Window::Shared);
  showLedgerMonthly(borrower(day(2024, 4, 1), day(2025, 3, 31)), Window::Shared);
  // The borrower's selections are taken in fully before the customer's arrive, so the second round
  // meets windows already in use.
  QCoreApplication::processEvents();
  showLedgerVoucher(customer(day(2024, 5, 1), day(2024, 5, 31)), Window::Shared);
  showLedgerDaily(customer(day(2024, 5, 1), day(2024, 5, 31)), Window::Shared);
  showLedgerMonthly(customer(day(2024, 6, 1), day(2025, 3, 31)), Window::Shared);
  auto& list = only<frmLedgerVoucher>();
  EXPECT_EQ(list.lbTitle().text(), QStringLiteral("   Ledger Vouchers  ( Customer A )"));
  EXPECT_EQ(list.Txt(0).text(), QStringLiteral("01/05/2024"));
  EXPECT_EQ(list.Txt(1).text(), QStringLiteral("31/05/2024"));
  EXPECT_EQ(list.lbTotal().text(), QStringLiteral("Total Records : 1"));  // the branch 2 receipt of 8 May
  auto& daily = only<frmLedgerDaily>();
  EXPECT_EQ(daily.lbName()->text(), QStringLiteral("Customer A"));
  EXPECT_EQ(daily.Msf().TextMatrix(5, 2), QStringLiteral("01/05/2024"));
  auto& monthly = only<frmLedgerMonthly>();
  EXPECT_EQ(monthly.lbName()->text(), QStringLiteral("Customer A"));
  // With the selection starting in June, the first month row is June and not the company year's
  // April.
  EXPECT_EQ(monthly.Msf().TextMatrix(5, 2), monthText(2024, 6));
}

TEST_F(LedgerBooksScreen, ButtonsMoveUpToNewDailyAndMonthlyWindows) {
  showLedgerVoucher(customer(day(2024, 5, 1), day(2024, 5, 31)), Window::New);
  auto& list = only<frmLedgerVoucher>();
  // Button 2 opens the daily summary and button 3 the monthly one. The list covers May alone, yet
  // the monthly window must open on the whole company year.
  list.Cmd(2).click();
  list.Cmd(3).click();
  ASSERT_EQ(shown<frmLedgerDaily>().size(), 1u);
  EXPECT_EQ(shown<frmLedgerDaily>().front()->selection().yearFrom, gCompany->YearFrom());
  ASSERT_EQ(shown<frmLedgerMonthly>().size(), 1u);
  EXPECT_EQ(shown<frmLedgerMonthly>().front()->FromDt(), gCompany->YearFrom());
  EXPECT_EQ(shown<frmLedgerMonthly>().front()->ToDt(), gCompany->YearTo());
  EXPECT_FALSE(list.Cmd(5).isHidden());  // the built-in user may cancel
}

TEST_F(LedgerBooksScreen, PrintsCarryTheirOwnHeadings) {
  // Set before the windows open, because the address line is expected in all three printed
  // headings.
  gCompany->setAdd2(QStringLiteral("Main Road"));
  basekit::ScopedRecordingSink sink;
  showLedgerVoucher(customer(day(2024, 5, 1), day(2024, 5, 31)), Window::New);
  only<frmLedgerVoucher>().Cmd(1).click();
  showLedgerDaily(customer(day(2024, 5, 1), day(2024, 5, 31)), Window::New);
  only<frmLedgerDaily>().Cmd(1).click();
  showLedgerMonthly(customer(day(2024, 4, 1), day(2025, 3, 31)), Window::New);
  only<frmLedgerMonthly>().Cmd(1).click();
  ASSERT_EQ(sink->documents().size(), 3u);
  // In the order of the prints above. The voucher list prints the ledger name with "Book" and no
  // separate title line, and the monthly summary is checked without a period line.
  const struct {
    QStringList lines;
  } expected[] = {{{"Masters Finance", "Main Road", "Customer A Book", "01/05/2024 To 31/05/2024"}},
                  {{"Masters Finance", "Main Road", "Customer A", "Daily Summary", "01/05/2024 To 31/05/2024"}},
                  {{"Masters Finance", "Main Road", "Customer A", "Monthly Summary"}}};
  for (int i = 0; i < 3; ++i) {
    const basekit::PrintDocument& document = sink->documents()[static_cast<size_t>(i)];
    EXPECT_EQ(document.jobTitle, QStringLiteral("Vorn Printing"));
    const QStringList texts = firstPageTexts(document);
    qsizetype at = -1;
    for (const QString& line : expected[i].lines) {
      // Searching from the place after the last hit checks the order of the headings as well as
      // their presence. A missing line gives -1, which is not greater than at, so the check fails.
      const qsizetype next = texts.indexOf(line, at + 1);
      EXPECT_GT(next, at) << line.toStdString() << " in " << texts.join(u'|').toStdString();
      at = next;
    }
  }
}

// A ledger picked from the list: its book starts with the month of its first live, non-opening
// voucher, read as the book loads (the company's year start when it has none), and runs to the
// last entry date.
TEST_F(LedgerBooksScreen, APickedLedgersBookStartsWithTheMonthOfItsFirstTransaction) {
  // Computes the expected first date independently of the screen; coalesce turns the null of a
  // ledger without such vouchers into 0, which the loop reads as "use the year's start".
  const QString firstOf = QStringLiteral(
      "SELECT coalesce(min(m.Vch_Date), 0) FROM AccVoucher_Detail d JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno "
      "WHERE d.Led_Sno = $1 AND NOT m.Vch_Cancel AND m.VchType_Sno <> 8");
  const struct {
    const char* name;
    int ledger;
  } cases[] = {{"Customer A", keys().book.customer}, {"Cash", 2}, {"Capital", keys().book.capital}, {"Profit & Loss A/c", 3}};
  for (const auto& c : cases) {
    const int first = intValue(firstOf, {db::Value::integer(c.ledger)});
    showLedgerVoucher(accountBookSelection(c.ledger, QString::fromLatin1(c.name)), Window::New);
    auto& list = only<frmLedgerVoucher>();
    EXPECT_EQ(list.FromDt(), first == 0 ? gCompany->YearFrom() : clsUtility::PeriodStart(first)) << c.name;
    EXPECT_EQ(list.Txt(0).text(), clsUtility::DateToText(list.FromDt())) << c.name;
    EXPECT_EQ(list.ToDt(), gCompany->lDo()) << c.name;
    // A caption with nothing after its colon would mean that no count was set.
    EXPECT_FALSE(list.lbTotal().text().endsWith(QStringLiteral(": "))) << c.name << " loaded";
    closeReports();
  }
}

// Esc while the book waits on the server: the rows that came stay, marked, with no count and no
// total or closing balance beside them.
TEST_F(LedgerBooksScreen, EscDuringTheBooksLoadLeavesNoCountOrTotal) {
  showLedgerVoucher(customer(day(2024, 4, 1), day(2025, 3, 31)), Window::New);
  auto& list = only<frmLedgerVoucher>();
  // Makes sure the closing line is there after a whole load, so that its absence after Esc means
  // something.
  ASSERT_EQ(list.Msf().TextMatrix(list.Msf().Rows() - 1, 5), QStringLiteral("Closing Balance"));
  testsupport::TableHeld held(cnn(), QStringLiteral("AccVoucher_Master"));
  // Both the hold and the key press must be in place before the click, because Refresh waits
  // inside it until Esc comes.
  testsupport::OnceLoading esc(list, [] { typeKeys(QStringLiteral("{Esc}")); });
  list.Cmd(0).click();  // Refresh, waiting on the held table until Esc
  // Let go before the last Refresh, which would otherwise wait on the same table again.
  held.release();
  QCoreApplication::processEvents();
  EXPECT_TRUE(list.isVisible()) << "Esc stopped the load, not the screen";
  EXPECT_EQ(list.Msf().notice(), vorn::LoadProgress::stoppedNotice());
  EXPECT_EQ(list.lbTotal().text(), QString());
  // "Opening Balance " is written with the trailing blank that the list's own row carries.
  for (const char* total : {"Current Total", "Closing Balance", "Opening Balance "})
    EXPECT_EQ(rowWith(list.Msf(), 5, QString::fromLatin1(total)), -1) << total;
  list.Cmd(0).click();
  EXPECT_EQ(list.Msf().TextMatrix(list.Msf().Rows() - 1, 5), QStringLiteral("Closing Balance")) << "the next load whole";
}

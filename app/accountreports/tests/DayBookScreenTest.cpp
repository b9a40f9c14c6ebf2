// The day book on the fixture book: opened from its menu, its period boxes, Enter and Delete on
// its rows, the "With Remarks" box, the branch key and titles, print, a failing query and a
// load that waits on the server.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include "CmdButton.h"
#include "Connection.h"
#include "Msf.h"
#include "Txt.h"
#include "books_fixture.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "frmAccDayBook.h"
#include "frmAccVoucher_Dis.h"
#include "frmTrialBalance.h"
#include "globals.h"
#include "held_table.h"
#include "key_driver.h"
#include "load_progress.h"
#include "ProgBar.h"
#include "print_sink.h"
#include "report_rows.h"
#include "report_texts.h"
#include "screen_host.h"

using testsupport::PromptKind;
using testsupport::typeKeys;

namespace {

class DayBookScreen : public accountbookstest::BooksFixture {
protected:
  frmAccDayBook& fromMenu() {
    commandRows().at(QStringLiteral("mRep_Daybook"))();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown<frmAccDayBook>().size(), 1u);
    return *shown<frmAccDayBook>().front();
  }
  // Types the period into the two boxes and leaves the To box with Enter.
  static void typePeriod(frmAccDayBook& book, core::DayNumber from, core::DayNumber to) {
    book.Txt(0).setFocus();
    book.Txt(0).selectAll();
    typeKeys(accountreports::dayText(from) + QStringLiteral("{Enter}"));
    book.Txt(1).selectAll();
    typeKeys(accountreports::dayText(to) + QStringLiteral("{Enter}"));
  }
  static int narrationRows(const vorn::Msf& grid) {
    int count = 0;
    for (const QString& text : column(grid, 4))
      if (text.startsWith(QStringLiteral("  ")) && !text.trimmed().isEmpty()) ++count;
    return count;
  }
};

}  // namespace

TEST_F(DayBookScreen, OpensOnTheLastEntryDateForTheCurrentBranchAndReloadsByTheToBox) {
  frmAccDayBook& book = fromMenu();
  EXPECT_EQ(book.BranchSno(), 0) << "accounts kept for one branch: every branch";
  EXPECT_EQ(book.FromDt(), day(2025, 3, 31));
  EXPECT_EQ(book.Txt(0).text(), QStringLiteral("31/03/2025"));
  EXPECT_EQ(book.lbCount().text(), QStringLiteral("Total Vouchers: 0"));
  typePeriod(book, day(2024, 4, 1), day(2024, 4, 30));
  EXPECT_EQ(book.FromDt(), day(2024, 4, 1));
  EXPECT_EQ(book.ToDt(), day(2024, 4, 30));
  // The loan (10 April), the receipt on it (17 April) and the bank receipt (18 April); the rent
  // payment from cash (28 April) has one line off cash.
  EXPECT_EQ(book.lbCount().text(), QStringLiteral("Total Vouchers: 4"));
  EXPECT_FALSE(book.LoadFlag());  // leaving the To box after the load reloaded once
  book.Msf().setTextMatrix(1, 4, QStringLiteral("marker"));
  book.Txt(1).setFocus();
  typeKeys(QStringLiteral("{Enter}"));  // nothing changed and the flag is down: no reload
  EXPECT_EQ(book.Msf().TextMatrix(1, 4), QStringLiteral("marker"));
  book.Txt(0).setFocus();
  book.Txt(0).selectAll();
  typeKeys(QStringLiteral("15/04/2024{Enter}"));
  book.Txt(1).setFocus();
  book.Txt(1).selectAll();
  typeKeys(QStringLiteral("10/04/2024{Enter}"));  // before the From date: refused, the focus stays
  EXPECT_EQ(QApplication::focusWidget(), &book.Txt(1));
  EXPECT_EQ(book.ToDt(), day(2024, 4, 30));
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(DayBookScreen, EnterOpensPostedAndDirectVouchersAndNothingElse) {
  frmAccDayBook& book = fromMenu();
  typePeriod(book, day(2024, 4, 1), day(2024, 4, 30));
  vorn::Msf& grid = book.Msf();
  const int receiptRow = rowWith(grid, 1, QString::number(keys().receiptVoucher));
  ASSERT_GT(receiptRow, 0);
  const int bankRow = rowWith(grid, 4, QStringLiteral("City Bank"));
  ASSERT_GT(bankRow, 0);
  const int closingRow = rowWith(grid, 4, QStringLiteral("Closing Balance"));
  // The bank voucher's second line holds no keys of its own: Enter there opens its voucher too.
  ASSERT_EQ(grid.TextMatrix(bankRow + 1, 0), accountreports::ContinuedRowMark);
  grid.setFocus();
  for (int row : {closingRow, closingRow - 1, 1, receiptRow, bankRow, bankRow + 1}) {
    grid.setRow(row);
    typeKeys(QStringLiteral("{Enter}"));
  }
  const QString bankVoucher = grid.TextMatrix(bankRow, 1);
  EXPECT_EQ(opened_.calls, (QStringList{QStringLiteral("loan %1 13").arg(keys().receiptSno),
                                        QStringLiteral("voucher ") + bankVoucher, QStringLiteral("voucher ") + bankVoucher}));
  grid.setRow(closingRow);
  typeKeys(QStringLiteral("{Enter}{Enter}"));  // once too often: still nothing
  EXPECT_EQ(opened_.calls.size(), 3);
}

TEST_F(DayBookScreen, DeleteRemovesDirectVouchersOnlyAndComesBackToTheRow) {
  frmAccDayBook& book = fromMenu();
  typePeriod(book, day(2024, 4, 1), day(2024, 4, 30));
  vorn::Msf& grid = book.Msf();
  const int receiptRow = rowWith(grid, 1, QString::number(keys().receiptVoucher));
  grid.setRow(receiptRow);
  prompts_->expect(PromptKind::Message, QStringLiteral("Are You Sure..?"), basekit::AnswerYes);
  book.Cmd(3).click();
  EXPECT_EQ(intValue(QStringLiteral("SELECT COUNT(*) FROM AccVoucher_Master WHERE Mas_Sno = $1"),
                     {db::Value::integer(keys().receiptVoucher)}),
            1);
  const int bankRow = rowWith(grid, 4, QStringLiteral("City Bank"));
  const int bankVoucher = grid.TextMatrix(bankRow, 1).toInt();
  grid.setRow(bankRow);
  prompts_->expect(PromptKind::Message, QStringLiteral("Are You Sure..?"), basekit::AnswerYes);
  book.Cmd(3).click();
  EXPECT_EQ(intValue(QStringLiteral("SELECT COUNT(*) FROM AccVoucher_Master WHERE Mas_Sno = $1"),
                     {db::Value::integer(bankVoucher)}),
            0);
  EXPECT_EQ(book.lbCount().text(), QStringLiteral("Total Vouchers: 3"));
  EXPECT_EQ(grid.Row(), bankRow);
  // A voucher the engine refuses to delete (one that holds a ledger's opening): its text is shown.
  const int rentRow = rowWith(grid, 4, QStringLiteral("Rent"));
  ASSERT_GT(rentRow, 0);
  database_.exec(QStringLiteral("UPDATE AccLedger_Branch SET Mas_Sno = %1 WHERE ctid = (SELECT ctid FROM "
                                "AccLedger_Branch LIMIT 1)")
                     .arg(grid.TextMatrix(rentRow, 1)));
  grid.setRow(rentRow);
  prompts_->expect(PromptKind::Message, QStringLiteral("Are You Sure..?"), basekit::AnswerYes);
  prompts_->expect(PromptKind::Message, QStringLiteral("Ledger Opening Entry"), basekit::AnswerOk);
  book.Cmd(3).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(DayBookScreen, DeleteIsOfferedOnlyWithTheRegistersDeleteRight) {
  logIn(loanstest::MainBranch, 7);  // a user whose security type grants nothing
  frmAccDayBook& book = fromMenu();
  EXPECT_FALSE(book.Cmd(3).isEnabled());
}

TEST_F(DayBookScreen, WithRemarksUntickedDropsNarrationRowsAtOnceAndIsRemembered) {
  frmAccDayBook& book = fromMenu();
  typePeriod(book, day(2024, 4, 1), day(2024, 4, 30));
  ASSERT_TRUE(book.ChkRem().isChecked());
  EXPECT_GT(narrationRows(book.Msf()), 0);
  book.ChkRem().click();
  EXPECT_EQ(book.ShowRemarks(), 0);
  EXPECT_EQ(narrationRows(book.Msf()), 0);
  closeScreen(&book);
  flushClosedScreens();
  frmAccDayBook& again = fromMenu();
  EXPECT_FALSE(again.ChkRem().isChecked());
  EXPECT_EQ(again.FromDt(), day(2025, 3, 31));  // a fresh day book on the default period
}

TEST_F(DayBookScreen, GroupedViewAndTitlesWithTheMultiBranchOption) {
  gAccSetup->setMultiBranch(true);
  frmAccDayBook& book = fromMenu();
  EXPECT_EQ(book.lbTitle().text(), QStringLiteral("   Daybook - ") + gBranch->BranchName());
  typePeriod(book, day(2024, 4, 1), day(2024, 4, 30));
  book.Cmd(2).click();
  EXPECT_TRUE(book.Grouped());
  EXPECT_EQ(book.Cmd(2).text(), QStringLiteral("&Normal"));
  EXPECT_EQ(book.lbCount().text(), QStringLiteral("Total Vouchers: 4"));
  book.Cmd(2).click();
  EXPECT_FALSE(book.Grouped());
  // Not the main branch: Alt+F3 chooses nothing and reaches nothing.
  gBranch->setIsMain(false);
  book.Msf().setFocus();
  typeKeys(QStringLiteral("{Alt+F3}"));
  EXPECT_EQ(book.BranchSno(), loanstest::MainBranch);
  gAccSetup->setMultiBranch(false);
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// A book with business in two branches. Accounts kept for one branch: the day book, the trial
// balance and the voucher register read every branch, as the ledger books do. Kept for each:
// they read the branch logged in to, and the day book's branch choice offers every branch.
TEST_F(DayBookScreen, TheBranchesReportsReadFollowTheMultiBranchOption) {
  const core::DayNumber from = day(2024, 4, 1), to = day(2025, 3, 31);
  const auto vouchersIn = [&](frmAccDayBook& book) {
    return book.lbCount().text().section(QLatin1Char(' '), -1).toInt();
  };
  const auto openedFor = [&]() -> frmAccDayBook& {
    closeOtherScreens();
    QCoreApplication::processEvents();
    frmAccDayBook& book = fromMenu();
    typePeriod(book, from, to);
    return book;
  };
  const auto branchesOfTheOthers = [&] {
    commandRows().at(QStringLiteral("mRep_Trailbalance"))();
    commandRows().at(QStringLiteral("mEntry_Vch_Dis"))();
    QCoreApplication::processEvents();
    const int trial = shown<frmTrialBalance>().at(0)->BranchSno();
    const int vouchers = shown<frmAccVoucher_Dis>().at(0)->BranchSno();
    EXPECT_EQ(trial, vouchers);
    return trial;
  };

  frmAccDayBook& everyBranch = openedFor();
  EXPECT_EQ(everyBranch.BranchSno(), 0);
  const int all = vouchersIn(everyBranch);
  EXPECT_EQ(branchesOfTheOthers(), 0);

  gAccSetup->setMultiBranch(true);
  frmAccDayBook& mainOnly = openedFor();
  EXPECT_EQ(mainOnly.BranchSno(), loanstest::MainBranch);
  const int main = vouchersIn(mainOnly);
  EXPECT_EQ(branchesOfTheOthers(), loanstest::MainBranch);
  mainOnly.Msf().setFocus();
  typeKeys(QStringLiteral("{Alt+F3}{Home}{Shift+End}Town{Enter}"));
  EXPECT_EQ(mainOnly.BranchSno(), loanstest::TownBranch);
  const int town = vouchersIn(mainOnly);
  EXPECT_GT(town, 0) << "the second branch has business";
  EXPECT_GT(main, 0);
  activateMainWindow();  // offscreen, no window takes the keys back by itself after the choice
  mainOnly.Msf().setFocus();
  typeKeys(QStringLiteral("{Alt+F3}{Home}{Shift+End}All{Enter}"));
  EXPECT_EQ(mainOnly.BranchSno(), 0);
  EXPECT_EQ(vouchersIn(mainOnly), all);
  EXPECT_EQ(all, main + town);
  gAccSetup->setMultiBranch(false);
  closeReports();
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(DayBookScreen, PrintHeadsThePageWithTheCompanyTitleAndPeriod) {
  gCompany->setAdd1(QStringLiteral("12 Bazaar Street"));
  gCompany->setAdd3(QStringLiteral("Madurai"));
  frmAccDayBook& book = fromMenu();
  typePeriod(book, day(2024, 4, 1), day(2024, 4, 30));
  basekit::ScopedRecordingSink sink;
  book.Cmd(1).click();
  ASSERT_EQ(sink->documents().size(), 1u);
  EXPECT_EQ(sink->documents().front().jobTitle, QStringLiteral("Vorn Printing"));
  const QStringList texts = firstPageTexts(sink->documents().front());
  const qsizetype name = texts.indexOf(QStringLiteral("Masters Finance"));
  ASSERT_GE(name, 0) << texts.join(u'|').toStdString();
  EXPECT_EQ(texts.mid(name + 1, 2), (QStringList{"12 Bazaar Street", "Madurai"}));
  EXPECT_LT(texts.indexOf(QStringLiteral("Madurai")), texts.indexOf(QStringLiteral("   Daybook Display")));
  EXPECT_TRUE(texts.contains(QStringLiteral("[01/04/2024 To 30/04/2024]")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Particulars")));
  EXPECT_FALSE(texts.contains(QStringLiteral("Vch Type")));  // a hidden column does not print
}

TEST_F(DayBookScreen, AFailingListShowsOneMessageAndLeavesTheHeadingOnly) {
  frmAccDayBook& book = fromMenu();
  database_.exec(QStringLiteral("ALTER TABLE AccVoucher_Master RENAME TO AccVoucher_Master_Gone"));
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerOk);
  book.Cmd(0).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(book.Msf().Rows(), 1);
  EXPECT_EQ(book.lbCount().text(), QStringLiteral("The Vouchers could not be read.."));
  database_.exec(QStringLiteral("ALTER TABLE AccVoucher_Master_Gone RENAME TO AccVoucher_Master"));
}

TEST_F(DayBookScreen, AFailingOpeningIsShownAndLoggedAndNoRowIsLaid) {
  frmAccDayBook& book = fromMenu();
  ASSERT_GT(book.Msf().Rows(), 1);
  database_.exec(QStringLiteral(
      "ALTER FUNCTION Stp_AccVoucherOpeningTotal(integer, integer, integer) RENAME TO Stp_AccVoucherOpeningGone"));
  const qsizetype logged = errorLog().size();
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerOk);
  book.Cmd(0).click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(book.Msf().Rows(), 1);
  EXPECT_EQ(book.lbCount().text(), QStringLiteral("The Vouchers could not be read.."));
  const QStringList log = errorLog();
  ASSERT_EQ(log.size(), logged + 1);
  EXPECT_TRUE(log.back().contains(QStringLiteral("LoadData")));
  EXPECT_TRUE(log.back().contains(QStringLiteral("stp_accvoucheropeningtotal"), Qt::CaseInsensitive));
  database_.exec(QStringLiteral(
      "ALTER FUNCTION Stp_AccVoucherOpeningGone(integer, integer, integer) RENAME TO Stp_AccVoucherOpeningTotal"));
}

TEST_F(DayBookScreen, ALongLoadShowsProgressWhileTheWindowKeepsAnsweringEvents) {
  frmAccDayBook& book = fromMenu();
  typePeriod(book, day(2024, 4, 1), day(2024, 4, 30));
  testsupport::TableHeld held(cnn(), QStringLiteral("AccVoucher_Master"));
  qint64 firstShownAt = -1;
  int ticksWhileShown = 0;
  QString countWhileLoading;
  QElapsedTimer waited;
  waited.start();
  QTimer ticker;
  ticker.setInterval(100);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const QWidget* strip = testsupport::loadProgressStrip(book);
    if (!strip) return;
    if (firstShownAt < 0) firstShownAt = waited.elapsed();
    if (++ticksWhileShown == 3) {
      countWhileLoading = book.lbCount().text();
      EXPECT_NE(strip->findChild<vorn::ProgBar*>(), nullptr);
      held.release();
    }
  });
  ticker.start();
  book.Cmd(0).click();  // Refresh
  ticker.stop();
  // The bar shows after its delay, and the window serves the timer while the load goes on; the
  // last load's count is gone meanwhile.
  EXPECT_GE(firstShownAt, vorn::LoadProgress::ShowAfterMilliseconds);
  EXPECT_GE(ticksWhileShown, 3);
  EXPECT_EQ(countWhileLoading, QStringLiteral("Total Vouchers: "));
  EXPECT_EQ(testsupport::loadProgressStrip(book), nullptr);
  EXPECT_EQ(book.lbCount().text(), QStringLiteral("Total Vouchers: 4"));
  EXPECT_TRUE(book.Msf().isVisible());
  EXPECT_EQ(book.Msf().notice(), QString());
}

TEST_F(DayBookScreen, EscDuringAWaitingLoadCancelsItAndNothingTypedMeanwhileActs) {
  frmAccDayBook& book = fromMenu();
  typePeriod(book, day(2024, 4, 1), day(2024, 4, 30));
  testsupport::TableHeld held(cnn(), QStringLiteral("AccVoucher_Master"));
  const qsizetype logged = errorLog().size();
  QTimer ticker;
  ticker.setInterval(100);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    if (!testsupport::loadProgressStrip(book)) return;
    ticker.stop();
    book.Txt(0).setFocus();
    typeKeys(QStringLiteral("9{Esc}"));
  });
  ticker.start();
  QElapsedTimer took;
  took.start();
  book.Cmd(0).click();  // Refresh, waiting on the held table until cancelled
  ticker.stop();
  EXPECT_LT(took.elapsed(), 15000) << "the statement ran on to the holder's end";
  EXPECT_EQ(intValue(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND datname = current_database()")), 0);
  held.release();
  QCoreApplication::processEvents();
  EXPECT_EQ(book.Txt(0).text(), accountreports::dayText(day(2024, 4, 1))) << "the key typed during the load acted";
  EXPECT_TRUE(book.isVisible()) << "Esc stopped the load, not the screen";
  EXPECT_TRUE(book.Msf().isVisible());
  EXPECT_EQ(book.Msf().notice(), vorn::LoadProgress::stoppedNotice());
  EXPECT_EQ(book.lbCount().text(), QString()) << "no count stands beside the rows a stop left";
  EXPECT_EQ(errorLog().size(), logged) << "a stop is no failure";
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // The screen answers: the next load runs whole.
  book.Cmd(0).click();
  EXPECT_EQ(book.lbCount().text(), QStringLiteral("Total Vouchers: 4"));
  EXPECT_EQ(book.Msf().notice(), QString());
}

// What a person types while the day book opens (its opening load waiting on the server) reaches
// it in order, once it is open, as the same keys typed then do.
TEST_F(DayBookScreen, KeysTypedWhileItOpensActAsTypedOnceItIsOpen) {
  const QString keys = QStringLiteral("{Home}{Shift+End}01/04/2024{Enter}{Home}{Shift+End}30/04/2024{Enter}");
  const auto boxes = [](frmAccDayBook& book) {
    return QStringList{book.Txt(0).text(), book.Txt(1).text(), book.lbCount().text()};
  };
  frmAccDayBook& typedAfter = fromMenu();
  typeKeys(keys);
  const QStringList after = boxes(typedAfter);
  closeScreen(&typedAfter);
  flushClosedScreens();

  testsupport::TableHeld held(cnn(), QStringLiteral("AccVoucher_Master"));
  bool typed = false;
  QTimer ticker;
  ticker.setInterval(50);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const std::vector<frmAccDayBook*> opening = shown<frmAccDayBook>();
    if (typed || opening.empty() || !testsupport::loadProgressStrip(*opening.front())) return;
    typed = true;
    typeKeys(keys);
    held.release();
  });
  ticker.start();
  frmAccDayBook& typedWhileOpening = fromMenu();
  ticker.stop();
  ASSERT_TRUE(typed) << "the opening load never waited";
  EXPECT_TRUE(QTest::qWaitFor([&] { return boxes(typedWhileOpening) == after; }, 5000))
      << boxes(typedWhileOpening).join(u'|').toStdString();
}

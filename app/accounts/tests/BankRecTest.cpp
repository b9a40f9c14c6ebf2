// Bank dates and the reconciliation statement on a book posted through the engine with a bank
// ledger, driven by keys.
#define QTEST_QPA_MOUSE_HANDLING
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTest>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "accounts_fixture.h"
#include "bank_rec_rules.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "clsVoucher.h"
#include "frmAccBankRecEntry.h"
#include "frmAccBankRecReport.h"
#include "globals.h"
#include "key_driver.h"
#include "screen_host.h"
#include "twips_geometry.h"

namespace {

using core::Money;
using testsupport::PromptKind;
using testsupport::typeKeys;
using Entry = frmAccBankRecEntry;
using Statement = frmAccBankRecReport;

// Every date in these tests falls in 2024, so day(6, 30) is the same day that the screens write as
// 30/06/2024. The number, not the text, is what the tables and the hidden Bank Day column hold.
core::DayNumber day(int month, int d) { return core::toDayNumber(QDate(2024, month, d)); }

// Gives each test a bank ledger with three vouchers, one of them already cleared. The ledger
// stands at 10,000 + 2,000 - 3,000 = 9,000 Dr. The expected figures and the row counts further
// down depend on exactly these postings.
class BankRec : public accountstest::AccountsFixture {
protected:
  void SetUp() override {
    AccountsFixture::SetUp();
    bank_ = addLedger("State Bank", accountstest::BankGroup);
    const int series = journalSeries(loanstest::MainBranch, false);
    // 10,000 paid in (cleared below), 2,000 deposited and 3,000 issued, neither cleared.
    postJournal(1, bank_, day(6, 1), Money::fromUnits(10000), series);
    // The order of the two ledgers decides the direction: with the bank second the money goes into
    // it, with the bank first it goes out.
    postJournal(1, bank_, day(6, 10), Money::fromUnits(2000), series);
    postJournal(bank_, 1, day(6, 12), Money::fromUnits(3000), series);
    // The serial of a voucher line is given by the database, so it is looked up by date after
    // posting.
    const int first = lineOf(day(6, 1));
    clsVoucher voucher;
    bool ok = true;
    // Clears the first voucher on 2 June through the engine, using the same row text that the
    // entry screen builds. A fatal failure here keeps the test body from running on a half
    // prepared book.
    voucher.UpdateBankDates(gCnnStr, BankDatesText({{first, day(6, 2)}}), ok);
    ASSERT_TRUE(ok) << voucher.ErrorText().toStdString();
  }
  // Finds the bank's own line of the voucher dated on that day. This identifies one line because
  // each voucher has a date of its own; a second bank voucher on the same day would make the
  // answer ambiguous. It joins the voucher header, so it must be called while that header exists.
  int lineOf(core::DayNumber date) {
    return database_.intValue("SELECT d.Det_Sno FROM AccVoucher_Detail d JOIN AccVoucher_Master m USING (Mas_Sno) "
                              "WHERE d.Led_Sno = $1 AND m.Vch_Date = $2",
                              {db::Value::integer(bank_), db::Value::integer(date)});
  }
  // Reads the stored bank date, with null turned into 0, so a line that was never dated and one
  // whose date was taken away compare alike.
  core::DayNumber bankDateOf(int line) {
    return database_.intValue("SELECT coalesce(Bank_Date, 0) FROM AccVoucher_Detail WHERE Det_Sno = $1",
                              {db::Value::integer(line)});
  }
  // Opens the entry over the whole of June. Clear type 0 lists all three vouchers, 2 the two
  // without a bank date. The spaces around the name are there on purpose: a test checks that they
  // are trimmed. Everything is set before the window is shown, and the loop then runs so that
  // pending events are handled before a test reads the grid.
  Entry& openEntry(int clearType) {
    Entry& entry = newScreen<Entry>();
    entry.setBankSno(bank_);
    entry.setBankName(" State Bank ");
    entry.setClearType(clearType);
    entry.setFromDt(day(6, 1));
    entry.setToDt(day(6, 30));
    showScreen(&entry);
    testsupport::letLoopRun();
    return entry;
  }
  // Looks a line up by its serial, so the tests don't depend on the order of the rows. Row 0 is
  // the heading and is skipped.
  static int rowOf(Entry& entry, int line) {
    for (int row = 1; row < entry.grid()->Rows(); ++row)
      if (entry.grid()->TextMatrix(row, Entry::DetSnoCol) == QString::number(line)) return row;
    // Records the failure and still returns a usable row, because ASSERT cannot be used in a
    // function that returns a value.
    ADD_FAILURE() << "line " << line << " is not listed";
    return 1;
  }
  // Puts the bank date box on a row's Bank Date cell, as Right from the deposits column does.
  static void toBankDate(Entry& entry, int row) {
    // The current cell is set from code, but the last step is a real key, so the box opens through
    // the grid's own key handling.
    entry.grid()->setRow(row);
    entry.grid()->setCol(Entry::DepositsCol);
    entry.grid()->setFocus();
    typeKeys("{Right}");
  }
  // A click on the particulars of another row than the current one, as a person leaves the
  // Bank Date cell with the mouse.
  static void clickAnotherRow(Entry& entry) {
    // Row 1 leads to a click on row 2, any other row to a click on row 1, so the grid needs at
    // least two entries.
    const int row = entry.grid()->Row();
    const int other = row == 1 ? 2 : 1;
    // The cell's place is in twips and is turned into pixels. The top of the target row is the
    // current cell's top moved by whole row heights: from row 2 to row 1 that is one height up.
    // This holds while the rows are of equal height.
    const QSize rowPlace = vorn::sizeFromTwips(entry.grid(), entry.grid()->CellLeft(),
                                               entry.grid()->CellTop() + (other - row) * entry.grid()->CellHeight());
    // Mouse events of a scroll area go to its viewport, so the point is mapped from the grid to
    // it. The extra 5 pixels put the click inside the row and not on its edge.
    QTest::mouseClick(entry.grid()->viewport(), Qt::LeftButton, {},
                      entry.grid()->viewport()->mapFrom(entry.grid(), QPoint(30, rowPlace.height() + 5)));
    testsupport::letLoopRun();
  }
  // Opens the statement as on the given day, with its properties set before it is shown, as for
  // the entry.
  Statement& openStatement(core::DayNumber asOn) {
    Statement& statement = newScreen<Statement>();
    statement.setBankSno(bank_);
    statement.setBankName("State Bank");
    statement.setAsOn(asOn);
    showScreen(&statement);
    testsupport::letLoopRun();
    return statement;
  }

  // Serial of the bank ledger, set in SetUp and used by the queries and by both screens.
  int bank_ = 0;
};

}  // namespace

// The engine reads this text, so spaces and line ends are fixed too: a space follows the opening
// ROOT, and the closing one has no line end. A date of 0 is written as a row of its own, which is
// how a clearing reaches the engine.
TEST(BankRecRules, TheBankDatesTextByteForByte) {
  EXPECT_EQ(BankDatesText({{17, 45500}, {18, 0}}),
            "<ROOT> \r\n<ROW DetSno = \"17\" BankDate = \"45500\">\r\n</ROW>\r\n"
            "<ROW DetSno = \"18\" BankDate = \"0\">\r\n</ROW>\r\n</ROOT>");
  // Without rows the root element is still there.
  EXPECT_EQ(BankDatesText({}), "<ROOT> \r\n</ROOT>");
}

// In these amounts a minus is Dr and a plus is Cr. The actual balance is the ledger balance less
// both uncleared sums: -10,000 - (-2,000) - 3,000 = -11,000, shown as 11,000.00 Dr.
TEST(BankRecRules, TheStatementLinesAndTheActualBalance) {
  const auto lines =
      statementLines(-Money::fromUnits(10000), -Money::fromUnits(2000), Money::fromUnits(3000), day(6, 30), "30/06/2024");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].row, 3);
  EXPECT_EQ(lines[0].particulars, "Bank Balance as per ledger as on 30/06/2024");
  EXPECT_EQ(lines[0].amount, "10,000.00 Dr");
  EXPECT_EQ(lines[1].code, "1");
  EXPECT_EQ(lines[1].amount, "2,000.00 Dr");
  EXPECT_EQ(lines[2].code, "2");
  EXPECT_EQ(lines[2].amount, "3,000.00 Cr");
  EXPECT_EQ(lines[3].row, 9);
  // The last line has no code, unlike the two uncleared lines. On the screen, Enter on it opens
  // nothing.
  EXPECT_EQ(lines[3].code, "");
  EXPECT_EQ(lines[3].amount, "11,000.00 Dr");
  const auto quiet = statementLines(Money::fromUnits(500), Money(), Money(), day(6, 30), "30/06/2024");
  EXPECT_EQ(quiet[0].amount, "500.00 Cr");  // overdrawn: the last line says the same
  EXPECT_EQ(quiet[1].amount, "");
  EXPECT_EQ(quiet[3].amount, "500.00 Cr");
  // Zero is shown as an empty cell, not as 0.00, and that goes for the balance lines as well.
  for (const StatementLine& line : statementLines(Money(), Money(), Money(), day(6, 30), ""))
    EXPECT_EQ(line.amount, "") << line.row;
}

// Tests both sides of the limit: for a voucher of 10 June, 9 June is refused and 10 June itself is
// accepted.
TEST_F(BankRec, ADateOnTheVoucherDateIsTakenAndOneDayEarlierIsRefused) {
  Entry& entry = openEntry(2);
  EXPECT_EQ(entry.countLabel()->text(), "Total : 2");
  EXPECT_EQ(entry.BankName(), "State Bank");
  const int deposit = lineOf(day(6, 10));
  const int issue = lineOf(day(6, 12));
  toBankDate(entry, rowOf(entry, deposit));
  ASSERT_EQ(QApplication::focusWidget(), entry.bankDateBox());
  // The answer has to be arranged before the keys are typed, because the message comes up while
  // Enter is being handled.
  prompts_->expect(PromptKind::Message, "Below than voucher date..", basekit::AnswerOk);
  typeKeys("09/06/2024{Enter}");
  // A refusal leaves the stored day at 0 and the cursor in the box.
  EXPECT_EQ(entry.grid()->TextMatrix(rowOf(entry, deposit), Entry::BankDayCol), "0");
  EXPECT_EQ(QApplication::focusWidget(), entry.bankDateBox());
  entry.bankDateBox()->clear();
  typeKeys("10/06/2024{Enter}");
  EXPECT_EQ(entry.grid()->TextMatrix(rowOf(entry, deposit), Entry::BankDayCol), QString::number(day(6, 10)));
  EXPECT_EQ(entry.grid()->TextMatrix(rowOf(entry, deposit), Entry::BankDateCol), "10/06/2024");
  EXPECT_EQ(entry.grid()->Row(), rowOf(entry, issue));  // on to the next entry
  // The accepted date is already in the text to be sent, though nothing has been saved yet.
  EXPECT_TRUE(entry.BankDatesText().contains(
      QStringLiteral("<ROW DetSno = \"%1\" BankDate = \"%2\">").arg(deposit).arg(day(6, 10))));

  // Enter on the last entry saves.
  saveYes();
  // The box now stands on the cheque issued on 12 June and is empty. Enter takes that as no date,
  // so the line is stored with 0.
  typeKeys("{Enter}");
  flushClosedScreens();
  EXPECT_FALSE(shown<Entry>());
  // The window is gone by now, so the results are read from the database.
  EXPECT_EQ(bankDateOf(deposit), day(6, 10));
  EXPECT_EQ(bankDateOf(issue), 0);
  EXPECT_TRUE(gReloadLists);
  typeKeys("{Enter}");  // once too often: the window is gone, no second save
  EXPECT_FALSE(shown<Entry>());
}

TEST_F(BankRec, ClearingADateSendsZeroAndAllEntriesGoBackWithTheirDates) {
  // Clear type 0 is needed here, since type 2 would leave out the voucher that already has a bank
  // date.
  Entry& entry = openEntry(0);
  EXPECT_EQ(entry.countLabel()->text(), "Total : 3");
  const int cleared = lineOf(day(6, 1));
  toBankDate(entry, rowOf(entry, cleared));
  // The box opens on the stored date, the 2 June given in SetUp.
  EXPECT_EQ(entry.bankDateBox()->text(), "02/06/2024");
  entry.bankDateBox()->clear();
  typeKeys("{Enter}");
  // An empty box is a valid entry and means day 0; no message is expected for it.
  EXPECT_EQ(entry.grid()->TextMatrix(rowOf(entry, cleared), Entry::BankDayCol), "0");
  saveYes();
  entry.button(Entry::SaveButton)->click();
  flushClosedScreens();
  EXPECT_EQ(bankDateOf(cleared), 0);
}

TEST_F(BankRec, ADateLeftWithTheMouseIsTestedAndSaved) {
  Entry& entry = openEntry(2);
  const int deposit = lineOf(day(6, 10));
  const int row = rowOf(entry, deposit);
  toBankDate(entry, row);
  // The text is set without Enter, so it can reach the grid only through leaving the cell.
  entry.bankDateBox()->setText("15/06/2024");
  clickAnotherRow(entry);
  EXPECT_EQ(entry.grid()->TextMatrix(row, Entry::BankDayCol), QString::number(day(6, 15)));
  EXPECT_EQ(entry.grid()->TextMatrix(row, Entry::BankDateCol), "15/06/2024");
  saveYes();
  // The date is already in the grid, so a click from code, which moves no focus, is enough to save
  // it.
  entry.button(Entry::SaveButton)->click();
  flushClosedScreens();
  EXPECT_EQ(bankDateOf(deposit), day(6, 15));
}

TEST_F(BankRec, ADateTypedInPartIsTakenAlikeWhenTheCellIsLeftByEnterOrByAClick) {
  const int deposit = lineOf(day(6, 10));
  // Each way gets a fresh window that is closed without saving. The deposit therefore stays
  // uncleared and is listed again in the second round.
  for (const bool click : {false, true}) {
    SCOPED_TRACE(click ? "a click" : "Enter");
    Entry& entry = openEntry(2);
    const int row = rowOf(entry, deposit);
    toBankDate(entry, row);
    // Day and month alone are enough: 15/6 becomes 15/06/2024 in the cell.
    typeKeys("15/6");
    if (click)
      clickAnotherRow(entry);
    else
      typeKeys("{Enter}");
    EXPECT_EQ(entry.grid()->TextMatrix(row, Entry::BankDayCol), QString::number(day(6, 15)));
    EXPECT_EQ(entry.grid()->TextMatrix(row, Entry::BankDateCol), "15/06/2024");
    closeScreen(&entry);
    flushClosedScreens();
  }
}

TEST_F(BankRec, AfterARefusalEitherWayTheCorrectedTypingReachesTheCell) {
  const int deposit = lineOf(day(6, 10));
  // The first text is a real date but one day before the voucher; the other two have month 0, once
  // in short and once in full form. Each is left by Enter and by a click, which makes six runs.
  const struct {
    const char* typed;
    const char* refusal;
  } wrongs[] = {{"9/6", "Below than voucher date.."}, {"5/0/24", "Invalid Date.."}, {"05/00/2024", "Invalid Date.."}};
  for (const auto& wrong : wrongs)
    for (const bool click : {false, true}) {
      SCOPED_TRACE(std::string(wrong.typed) + (click ? ", a click" : ", Enter"));
      Entry& entry = openEntry(2);
      const int row = rowOf(entry, deposit);
      toBankDate(entry, row);
      prompts_->expect(PromptKind::Message, wrong.refusal, basekit::AnswerOk);
      typeKeys(wrong.typed);
      if (click)
        clickAnotherRow(entry);
      else
        typeKeys("{Enter}");
      // Nothing pending means that the expected message did come up.
      EXPECT_TRUE(prompts_->pending().isEmpty());
      EXPECT_EQ(entry.grid()->TextMatrix(row, Entry::BankDayCol), "0");
      // Fatal on purpose: without the focus in the box the next keys would go elsewhere and the
      // later checks would mean nothing.
      ASSERT_EQ(QApplication::focusWidget(), entry.bankDateBox());
      // The refused text is selected: what is typed next replaces it.
      typeKeys("16/6{Enter}");
      EXPECT_EQ(entry.grid()->TextMatrix(row, Entry::BankDayCol), QString::number(day(6, 16)));
      EXPECT_EQ(entry.grid()->TextMatrix(row, Entry::BankDateCol), "16/06/2024");
      closeScreen(&entry);
      flushClosedScreens();
    }
}

// Here the date is still in the box when Save is used, so saving itself has to take it over and
// test it first.
TEST_F(BankRec, ADateTypedThenSavedByItsAccessKeyOrAClickIsSent) {
  const struct {
    const char* how;
    bool click;
  } ways[] = {{"Alt+S", false}, {"a click on Save", true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    const int deposit = lineOf(day(6, 10));
    Entry& entry = openEntry(2);
    toBankDate(entry, rowOf(entry, deposit));
    // A date before the voucher's is refused, nothing is sent and the box keeps the focus.
    prompts_->expect(PromptKind::Message, "Below than voucher date..", basekit::AnswerOk);
    // Uses a real mouse press or the access key, not click() from code, so focus and keys are
    // handled as for a person. The loop then runs so that queued work is done before the checks.
    const auto save = [&] {
      if (way.click) {
        QTest::mouseClick(entry.button(Entry::SaveButton), Qt::LeftButton);
      } else {
        typeKeys("{Alt+S}");
      }
      testsupport::letLoopRun();
    };
    typeKeys("09/06/2024");
    save();
    EXPECT_TRUE(prompts_->pending().isEmpty());
    EXPECT_EQ(shown<Entry>(), &entry);
    EXPECT_EQ(QApplication::focusWidget(), entry.bankDateBox());
    // The refused date reached neither the grid's save nor the table.
    EXPECT_EQ(bankDateOf(deposit), 0);

    entry.bankDateBox()->clear();
    typeKeys("16/06/2024");
    // The yes to the save question is arranged only for the second attempt, as the refused one
    // must not get that far.
    saveYes();
    save();
    // The window may close a little after the click or key, so this waits for it while events go
    // on.
    EXPECT_TRUE(QTest::qWaitFor([] { return !shown<Entry>(); }));
    flushClosedScreens();
    EXPECT_TRUE(prompts_->pending().isEmpty());
    EXPECT_FALSE(shown<Entry>());
    EXPECT_EQ(bankDateOf(deposit), day(6, 16));
    // Takes the bank date away again. Otherwise the second way would not find the deposit among
    // the uncleared entries.
    database_.exec(QStringLiteral("UPDATE AccVoucher_Detail SET Bank_Date = 0 WHERE Det_Sno = %1").arg(deposit));
  }
}

TEST_F(BankRec, TheEnginesRefusalIsShownAndTheRowsKept) {
  Entry& entry = openEntry(2);
  const int deposit = lineOf(day(6, 10));
  toBankDate(entry, rowOf(entry, deposit));
  typeKeys("11/06/2024{Enter}");
  // Removes the voucher's header behind the open window, so that the engine refuses the save. The
  // line's serial was read before this, since lineOf needs the header.
  database_.exec(QStringLiteral("DELETE FROM AccVoucher_Master WHERE Mas_Sno = (SELECT Mas_Sno FROM "
                                "AccVoucher_Detail WHERE Det_Sno = %1)")
                     .arg(deposit));
  saveYes();
  // Two prompts come in turn: the question whether to save, then the box with the engine's
  // refusal.
  prompts_->expect(PromptKind::Box, "", basekit::AnswerOk);
  entry.button(Entry::SaveButton)->click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(shown<Entry>(), &entry);
  // The typed date is still in the grid, so the user loses no work.
  EXPECT_EQ(entry.grid()->TextMatrix(rowOf(entry, deposit), Entry::BankDateCol), "11/06/2024");
}

TEST_F(BankRec, TheStatementReadsTheEnginesFiguresAndEmptiesWhatIsZero) {
  Statement& statement = openStatement(day(6, 30));
  EXPECT_EQ(statement.bankLabel()->text(), "State Bank");
  vorn::Msf& grid = *statement.grid();
  EXPECT_EQ(grid.Rows(), Statement::RowCount);
  // The ledger has 9,000 Dr. Taking out the uncleared 2,000 deposit and adding back the uncleared
  // 3,000 issue gives 9,000 - 2,000 + 3,000 = 10,000 Dr in row 9.
  EXPECT_EQ(grid.TextMatrix(3, 2), "9,000.00 Dr");
  EXPECT_EQ(grid.TextMatrix(5, 2), "2,000.00 Dr");
  EXPECT_EQ(grid.TextMatrix(7, 2), "3,000.00 Cr");
  EXPECT_EQ(grid.TextMatrix(9, 2), "10,000.00 Dr");
  EXPECT_EQ(grid.TextMatrix(9, 1), "Actual Bank Balance as on 30/06/2024");

  // As on a day before the book: every amount cell empties.
  statement.asOnBox()->setFocus();
  statement.asOnBox()->setText("31/05/2024");
  typeKeys("{Enter}");
  for (int row : {3, 5, 7, 9}) EXPECT_EQ(grid.TextMatrix(row, 2), "") << row;

  // A failed query leaves no figures of an earlier date.
  statement.asOnBox()->setFocus();
  // The figures are brought back first; with cells still empty from the step before, the check
  // after the failed query would prove nothing.
  statement.asOnBox()->setText("30/06/2024");
  typeKeys("{Enter}");
  EXPECT_EQ(grid.TextMatrix(3, 2), "9,000.00 Dr");
  database_.exec("DROP FUNCTION Stp_AccQueryBankRec");
  // The name is expected in lower case, as the database folds names written without quotes.
  prompts_->expect(PromptKind::Message, "stp_accquerybankrec", basekit::AnswerOk);
  statement.refreshButton()->click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  for (int row : {3, 5, 7, 9}) EXPECT_EQ(grid.TextMatrix(row, 2), "") << row;
}

TEST_F(BankRec, EnterOnTheDepositsLineOpensTheEntryAndItsSaveRecomputes) {
  Statement& statement = openStatement(day(6, 30));
  // Rows 5 and 7 are the uncleared deposits and issues; row 9 is the result.
  statement.grid()->setRow(9);
  statement.grid()->setFocus();
  typeKeys("{Enter}");  // the actual balance opens nothing
  EXPECT_FALSE(shown<Entry>());
  statement.grid()->setRow(5);
  typeKeys("{Enter}");
  Entry* entry = shown<Entry>();
  ASSERT_TRUE(entry);
  // The entry is opened from the start of the books up to the statement's day, so it covers the
  // same vouchers as the figure it was opened from.
  EXPECT_EQ(entry->property("FromDt").toInt(), gCompany->BookFrom());
  EXPECT_EQ(entry->property("ToDt").toInt(), day(6, 30));
  EXPECT_EQ(entry->property("BankSno").toInt(), bank_);
  EXPECT_EQ(entry->property("BankName").toString(), "State Bank");
  EXPECT_EQ(entry->property("ClearType").toInt(), 2);
  EXPECT_EQ(entry->property("ViewType").toInt(), 1);
  EXPECT_EQ(entry->countLabel()->text(), "Total : 1");  // the deposit only

  // The deposit is the only entry, so it is in row 1 and is also the last one: Enter on its date
  // goes straight to the save.
  toBankDate(*entry, 1);
  saveYes();
  typeKeys("20/06/2024{Enter}");  // the last entry: saved
  flushClosedScreens();
  EXPECT_FALSE(shown<Entry>());
  showScreen(&statement);
  // The statement is made active again, as when a user comes back to it, and no refresh button is
  // pressed. With the deposit cleared, only the issue is left: 9,000 + 3,000 = 12,000 Dr.
  statement.activateWindow();
  testsupport::letLoopRun();
  EXPECT_EQ(statement.grid()->TextMatrix(5, 2), "");
  EXPECT_EQ(statement.grid()->TextMatrix(9, 2), "12,000.00 Dr");
}

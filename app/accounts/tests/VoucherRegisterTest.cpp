// The voucher register on a company database: its rows, filters, count and totals; Enter,
// Delete and Cancel on direct, posted and cancelled rows; the period check.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include "CmdButton.h"
#include "EditGrid.h"
#include "Mdi.h"
#include "Msf.h"
#include "Txt.h"
#include "clsAccSetup.h"
#include "clsVoucher.h"
#include "command_dispatcher.h"
#include "frmAccVoucher_Cre.h"
#include "frmAccVoucher_Dis.h"
#include "globals.h"
#include "held_table.h"
#include "key_driver.h"
#include "load_progress.h"
#include "row_version.h"
#include "screen_host.h"
#include "voucher_fixture.h"

using core::Money;
using testsupport::PromptKind;
using testsupport::typeKeys;
using vouchertest::Cash;
using vouchertest::VoucherFixture;
using B = frmAccVoucher_Dis;

namespace {

Money units(int n) { return Money::fromUnits(n); }

// Vouchers posted before openRegister() are already in the list when the screen opens. Anything
// changed later shows only after another load, whether a test calls LoadData() itself or the
// screen reloads on its own.
class VoucherRegister : public VoucherFixture {
protected:
  // The screen is opened through its command row, as the program does it, and then fetched as the
  // shared instance. Turning the event loop twice also finishes work that the first turn queued,
  // before a test reads the grid.
  frmAccVoucher_Dis& openRegister() {
    commandRows().at(QStringLiteral("mEntry_Vch_Dis"))();
    testsupport::letLoopRun();
    testsupport::letLoopRun();
    return sharedScreen<frmAccVoucher_Dis>();
  }
  // Grid row 0 is the heading, so the list starts at row 1 and index 0 of the result is grid row
  // 1.
  static QStringList column(const vorn::Msf& grid, int col) {
    QStringList cells;
    for (int row = 1; row < grid.Rows(); ++row) cells << grid.TextMatrix(row, col);
    return cells;
  }
  // Cancelled vouchers are counted too: a cancel only sets Vch_Cancel on the row, while a delete
  // removes the row.
  int vouchers() { return count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master")); }
  // Marks a stored voucher as posted by a loan (type 12 is the loan side's) for the register.
  void markPosted(int sno) {
    // Only Ref_No changes here; the voucher keeps its type, lines and amounts. A set Ref_No is
    // enough for the register to list it under "Posted" instead of "Direct".
    database_.exec(QStringLiteral("UPDATE AccVoucher_Master SET Ref_No = 77 WHERE Mas_Sno = %1").arg(sno));
  }
};

}  // namespace

TEST_F(VoucherRegister, RowsNarrationsBlankRowsCountAndTotals) {
  post(3, {{income_, units(100), Money()}, {expense_, units(20), Money()}, {Cash, Money(), units(120)}}, day_, "rent and fee");
  post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  post(3, {{income_, units(7), Money()}, {Cash, Money(), units(7)}}, day_, "last");
  frmAccVoucher_Dis& reg = openRegister();
  vorn::Msf& grid = *reg.grid();
  // Each voucher ends with a closing row, which holds the narration indented by two spaces or
  // stays blank. The three vouchers therefore take 4 + 3 + 3 = 10 rows.
  EXPECT_EQ(column(grid, 4), QStringList({"Commission", "Rent", "Cash", "  rent and fee", "Commission", "Cash", "",
                                          "Commission", "Cash", "  last"}));
  EXPECT_EQ(column(grid, 3)[0], "10/05/2024");
  EXPECT_EQ(column(grid, 3)[1], "") << "further lines leave the date empty";
  EXPECT_EQ(column(grid, 1)[3], "") << "a narration row has no serial";
  // Row 3 is the cash line of the first voucher. The second amount given to post() shows in column
  // 7 and the first in column 8, and a zero amount is left empty instead of reading 0.00.
  EXPECT_EQ(grid.TextMatrix(3, 8), "");
  EXPECT_EQ(grid.TextMatrix(3, 7), "120.00");
  EXPECT_EQ(reg.countLabel()->text(), "Total Vouchers: 3");
  // Both footers add up the three vouchers: 120 + 5 + 7 = 132.
  EXPECT_EQ(grid.FooterText(7), "132.00");
  EXPECT_EQ(grid.FooterText(8), "132.00");
  // A first load leaves the cursor on the last row, here the narration "last".
  EXPECT_EQ(grid.Row(), grid.Rows() - 1);
  EXPECT_TRUE(reg.IsLoaded());
}

TEST_F(VoucherRegister, AnEmptyPeriodGivesOneEmptyRowAndZeroTotals) {
  frmAccVoucher_Dis& reg = openRegister();
  // Two rows are the heading and one empty filler row, so the grid has a row for the cursor even
  // without vouchers.
  EXPECT_EQ(reg.grid()->Rows(), 2);
  EXPECT_EQ(reg.countLabel()->text(), "Total Vouchers: 0");
  EXPECT_EQ(reg.grid()->FooterText(7), "0.00");
  EXPECT_EQ(reg.grid()->FooterText(8), "0.00");
  // Enter, Delete and Cancel on the filler row do nothing.
  reg.grid()->setFocus();
  typeKeys("{Enter}");
  EXPECT_TRUE(openEntries().empty());
  // No answer is queued in prompts_, because neither button may ask for a remark when the row has
  // no voucher.
  reg.button(B::DeleteButton)->click();
  reg.button(B::CancelButton)->click();
}

// While the list is read the count shows no figure (a "0" beside the rows come so far read as a
// count); Esc while the list waits on the server: no count, and no total of the load or of the
// one before.
TEST_F(VoucherRegister, EscDuringALoadLeavesNoTotalOrCount) {
  post(3, {{income_, units(100), Money()}, {Cash, Money(), units(100)}}, day_);
  frmAccVoucher_Dis& reg = openRegister();
  vorn::Msf& grid = *reg.grid();
  // The first load must have filled the footer; otherwise the empty footer checked after Esc would
  // not prove that the old total was cleared.
  ASSERT_EQ(grid.FooterText(7), "100.00");
  // Holding the table makes the next LoadData() wait for certain, so Esc arrives in the middle of
  // a load and not after a quick one.
  testsupport::TableHeld held(cnn(), QStringLiteral("AccVoucher_Master"));
  QString countWhileLoading;
  // This has to be set up before LoadData(), which does not return until Esc is typed. The label
  // is copied before Esc, since stopping the load changes it.
  testsupport::OnceLoading esc(reg, [&] {
    countWhileLoading = reg.countLabel()->text();
    typeKeys(QStringLiteral("{Esc}"));
  });
  reg.LoadData();  // waiting on the held table until Esc
  // The hold must end before the second LoadData() below, which has nobody to press Esc and would
  // go on waiting.
  held.release();
  testsupport::letLoopRun();
  EXPECT_EQ(countWhileLoading, "Total Vouchers: ");
  EXPECT_TRUE(reg.isVisible()) << "Esc stopped the load, not the screen";
  EXPECT_EQ(grid.notice(), vorn::LoadProgress::stoppedNotice());
  EXPECT_EQ(grid.FooterText(7), QString());
  EXPECT_EQ(grid.FooterText(8), QString());
  // After a stopped load the label is wholly empty, unlike the caption without a figure that it
  // shows during the load.
  EXPECT_EQ(reg.countLabel()->text(), QString());
  reg.LoadData();
  EXPECT_EQ(grid.FooterText(7), "100.00") << "the next load whole";
  EXPECT_EQ(reg.countLabel()->text(), "Total Vouchers: 1");
}

TEST_F(VoucherRegister, CancelTypeAndOriginFiltersAndRedCancelledRows) {
  const int kept = post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  const int cancelled = post(3, {{income_, units(9), Money()}, {Cash, Money(), units(9)}}, day_);
  const int posted = post(3, {{income_, units(11), Money()}, {Cash, Money(), units(11)}}, day_);
  markPosted(posted);
  clsVoucher engine;
  bool ok = false;
  // The third argument chooses the action: 0 cancels the voucher and keeps its row with the
  // remark, 1 removes it.
  engine.Delete(gCnnStr, cancelled, 0, ok, "typo");
  ASSERT_TRUE(ok);
  frmAccVoucher_Dis& reg = openRegister();
  // Narration rows carry no serial, and one voucher takes several rows. Dropping blanks and
  // repeats leaves each voucher once, in the order of the grid, and the order is compared too.
  const auto serials = [&] {
    QStringList s = column(*reg.grid(), 1);
    s.removeAll(QString());
    s.removeDuplicates();
    return s;
  };
  EXPECT_EQ(serials(), QStringList({QString::number(kept)})) << "direct, not cancelled by default";
  struct Case {
    const char* cancelType;
    const char* origin;
    QStringList serials;
  };
  // The two boxes work together: "All" with "Direct" still leaves out the posted voucher, and only
  // "All" in both boxes lists all three.
  const Case cases[] = {
      {"All", "Direct", {QString::number(kept), QString::number(cancelled)}},
      {"Cancel", "Direct", {QString::number(cancelled)}},
      {"Not Cancel", "Posted", {QString::number(posted)}},
      {"All", "All", {QString::number(kept), QString::number(cancelled), QString::number(posted)}},
  };
  for (const Case& c : cases) {
    reg.box(B::CancelTypeBox)->setText(QString::fromLatin1(c.cancelType));
    reg.box(B::OriginBox)->setText(QString::fromLatin1(c.origin));
    reg.LoadData();
    EXPECT_EQ(serials(), c.serials) << c.cancelType << " / " << c.origin;
  }
  reg.box(B::CancelTypeBox)->setText("Cancel");
  reg.box(B::OriginBox)->setText("Direct");
  reg.LoadData();
  // CellForeColor() reads the cell under the cursor, so row and column are set first.
  reg.grid()->setRow(1);
  reg.grid()->setCol(3);
  // 255 is red, the mark of a cancelled row.
  EXPECT_EQ(reg.grid()->CellForeColor(), std::optional<quint32>(255));
  // Column 11 shows the remark that was given with the cancel.
  EXPECT_EQ(reg.grid()->TextMatrix(1, 11), "typo");
}

TEST_F(VoucherRegister, EnterOpensDirectVouchersInVoucherEntryAndTheRowIsKeptAfterAReload) {
  post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  const int second = post(3, {{income_, units(6), Money()}, {Cash, Money(), units(6)}}, day_);
  frmAccVoucher_Dis& reg = openRegister();
  reg.grid()->setFocus();
  // The first voucher takes rows 1 to 3, so row 5 is the second line of the second voucher. Enter
  // must open the voucher from any of its lines, not just the first.
  reg.grid()->setRow(5);
  typeKeys("{Enter}");
  const auto entries = openEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->AlterSno(), second);
  EXPECT_EQ(reg.LastRow(), 5);
  closeScreen(entries[0]);
  flushClosedScreens();
  // With the flag raised, LoadData() puts the cursor back on row 5 instead of the last row, which
  // is 6, and lowers the flag again.
  gReloadLists = true;
  reg.LoadData();
  EXPECT_EQ(reg.grid()->Row(), 5);
  EXPECT_FALSE(gReloadLists);
}

TEST_F(VoucherRegister, DeleteAndCancelRefuseWhatTheyMayNotTouchAndStoreTheRemarks) {
  const int direct = post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  const int posted = post(3, {{income_, units(8), Money()}, {Cash, Money(), units(8)}}, day_);
  markPosted(posted);
  frmAccVoucher_Dis& reg = openRegister();
  // Under the default filters the posted voucher would not be listed at all, and the direct one
  // would drop out once cancelled, leaving no row to act on.
  reg.box(B::OriginBox)->setText("All");
  reg.box(B::CancelTypeBox)->setText("All");
  reg.LoadData();
  // Rows are looked up by serial again after an action, because a reload may move the cursor or
  // renumber the rows. The result is -1 when the voucher is no longer listed.
  const auto rowOf = [&](int sno) {
    for (int row = 1; row < reg.grid()->Rows(); ++row)
      if (reg.grid()->TextMatrix(row, 1) == QString::number(sno)) return row;
    return -1;
  };
  reg.grid()->setRow(rowOf(posted));
  // Prompts are queued before the click that raises them. A posted voucher is refused at once,
  // with no question for a remark.
  prompts_->expect(PromptKind::Message, QStringLiteral("Posted voucher can't delete here.."), basekit::AnswerOk);
  reg.button(B::DeleteButton)->click();
  prompts_->expect(PromptKind::Message, QStringLiteral("Posted Voucher.."), basekit::AnswerOk);
  reg.button(B::CancelButton)->click();

  reg.grid()->setRow(rowOf(direct));
  // Leaving the remark question without an answer abandons the cancel, so no voucher gets the
  // flag.
  prompts_->expectInputCancelled(QStringLiteral("Cancel For :"));
  reg.button(B::CancelButton)->click();
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master WHERE Vch_Cancel")), 0);
  prompts_->expectInput(QStringLiteral("Cancel For :"), QStringLiteral("wrong party"));
  reg.button(B::CancelButton)->click();
  EXPECT_EQ(value(QStringLiteral("SELECT Vch_CRemarks FROM AccVoucher_Master WHERE Mas_Sno = $1"), {db::Value::integer(direct)}),
            "wrong party");
  reg.grid()->setRow(rowOf(direct));
  // A second cancel is refused before any remark is asked for, so the stored remark cannot be
  // overwritten.
  prompts_->expect(PromptKind::Message, QStringLiteral("Already cancelled.."), basekit::AnswerOk);
  reg.button(B::CancelButton)->click();

  // A cancelled voucher can still be deleted. The first try is abandoned at the question and both
  // vouchers stay; the second goes through and leaves the posted one.
  prompts_->expectInputCancelled(QStringLiteral("Delete For :"));
  reg.button(B::DeleteButton)->click();
  EXPECT_EQ(vouchers(), 2);
  prompts_->expectInput(QStringLiteral("Delete For :"), QStringLiteral("x"));
  reg.button(B::DeleteButton)->click();
  EXPECT_EQ(vouchers(), 1);
  EXPECT_EQ(rowOf(direct), -1);
}

TEST_F(VoucherRegister, AFromDateAfterTheToDateIsRefusedAndTheToBoxRestored) {
  frmAccVoucher_Dis& reg = openRegister();
  reg.box(B::FromBox)->setFocus();
  reg.box(B::FromBox)->selectAll();
  // The From date is taken although it lies after the To date still standing, 10/05/2024; the
  // period is judged when the To box is left. Enter also moves the focus there, which the next
  // keys rely on.
  typeKeys("20/05/2024{Enter}");
  reg.box(B::ToBox)->selectAll();
  typeKeys("15/05/2024{Enter}");
  // The text goes back to the To date from before the typing, and the focus stays so that another
  // date can be typed. That old date is still earlier than the new From date.
  EXPECT_EQ(reg.box(B::ToBox)->text(), "10/05/2024");
  EXPECT_TRUE(reg.box(B::ToBox)->hasFocus());
  reg.box(B::ToBox)->selectAll();
  typeKeys("31/05/2024{Enter}");
  EXPECT_EQ(reg.FromDt(), vouchertest::day(2024, 5, 20));
  EXPECT_EQ(reg.ToDt(), vouchertest::day(2024, 5, 31));
  // The Enter pressed once too often on the grid opens nothing.
  typeKeys("{Enter}");
  EXPECT_TRUE(openEntries().empty());
}

TEST_F(VoucherRegister, TheBranchBoxShowsOnTheMainBranchWithSeveralBranchesOnly) {
  struct Case {
    int branch;
    bool multiBranch;
    bool shown;
  };
  // The box needs both conditions, so each of the last two cases takes one away: first several
  // branches, then the main branch.
  for (const Case& c : {Case{loanstest::MainBranch, true, true}, Case{loanstest::MainBranch, false, false},
                        Case{loanstest::TownBranch, true, false}}) {
    logIn(c.branch);
    gAccSetup->setMultiBranch(c.multiBranch);
    frmAccVoucher_Dis& reg = openRegister();
    // isVisibleTo() tells whether the box would show if the options panel did, so the result does
    // not depend on the panel being open.
    EXPECT_EQ(reg.box(B::BranchBox)->isVisibleTo(reg.options()), c.shown) << c.branch << " " << c.multiBranch;
    // With several branches the register keeps to the branch logged in, even where the box is
    // hidden; otherwise it holds 0.
    EXPECT_EQ(reg.BranchSno(), c.multiBranch ? c.branch : 0) << "accounts kept for one branch: every branch";
    EXPECT_EQ(reg.box(B::NumberBox)->FirstText(), !c.shown);
    // The screen is shared, so it must be fully gone before the next turn, or that turn would get
    // the register built for the previous login.
    closeScreen(&reg);
    flushClosedScreens();
  }
}

TEST_F(VoucherRegister, ARefusedDeleteShowsTheBooksTextAndKeepsTheVoucher) {
  post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  // The trigger makes the server refuse every delete of a voucher row. Its text must reach the
  // user unchanged, and the failed statement leaves the row in place.
  database_.exec(
      "CREATE FUNCTION refuse_delete() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'Bills of this voucher are settled..'; END $$;"
      "CREATE TRIGGER refuse_delete BEFORE DELETE ON AccVoucher_Master FOR EACH ROW EXECUTE FUNCTION refuse_delete();");
  frmAccVoucher_Dis& reg = openRegister();
  reg.box(B::OriginBox)->setText("All");
  reg.box(B::CancelTypeBox)->setText("All");
  reg.LoadData();
  reg.grid()->setRow(1);
  // The remark is asked for first and the refusal comes after it, so both prompts are queued in
  // that order.
  prompts_->expectInput(QStringLiteral("Delete For :"), QStringLiteral("x"));
  prompts_->expect(PromptKind::Message, QStringLiteral("Bills of this voucher are settled.."), basekit::AnswerOk);
  reg.button(B::DeleteButton)->click();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(vouchers(), 1);
}

TEST_F(VoucherRegister, ComingBackToTheRegisterListsWhatIsStoredAfterAnotherDesksChange) {
  const int first = post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  post(3, {{income_, units(6), Money()}, {Cash, Money(), units(6)}}, day_);
  frmAccVoucher_Dis& reg = openRegister();
  EXPECT_EQ(reg.countLabel()->text(), "Total Vouchers: 2");
  // Another desk deletes the first voucher; nothing at this desk raised gReloadLists.
  clsVoucher deskB;
  bool deleted = false;
  // The added application_name makes the connection string differ from this desk's, so the delete
  // runs in a session of its own.
  deskB.Delete(gCnnStr + QStringLiteral(" application_name=deskB"), first, 1, deleted);
  ASSERT_TRUE(deleted) << deskB.ErrorText().toStdString();
  // With the flag down, a reload can only come from the register noticing the change when it is
  // activated.
  gReloadLists = false;
  auto* window = qobject_cast<QMdiSubWindow*>(reg.parentWidget());
  ASSERT_NE(window, nullptr);
  // Activating the window that is already active would change nothing, so the workspace is first
  // left without an active window.
  Mdi::instance().workspace()->setActiveSubWindow(nullptr);
  Mdi::instance().workspace()->setActiveSubWindow(window);
  testsupport::letLoopRun();
  EXPECT_EQ(reg.countLabel()->text(), "Total Vouchers: 1");
  EXPECT_EQ(reg.grid()->FooterText(7), "6.00");
}

// Desk A's register lists two vouchers; desk B (a session of its own) alters one and deletes the
// other. A's delete and cancel from those rows are refused and touch nothing; the register loads
// again with what is stored, and A's delete from the reloaded row goes through.
TEST_F(VoucherRegister, ADeleteOrCancelFromARowAnotherDeskChangedOrDeletedSinceIsRefused) {
  const int altered = post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_, "first");
  const int deleted = post(3, {{income_, units(6), Money()}, {Cash, Money(), units(6)}}, day_, "second");
  const QString deskB = gCnnStr + QStringLiteral(" application_name=deskB");
  frmAccVoucher_Dis& reg = openRegister();
  ASSERT_EQ(reg.countLabel()->text(), "Total Vouchers: 2");
  const auto rowOf = [&](int sno) {
    for (int row = 1; row < reg.grid()->Rows(); ++row)
      if (reg.grid()->TextMatrix(row, 1) == QString::number(sno)) return row;
    return -1;
  };
  // The voucher is fetched, changed and saved under its own serial, so it is altered in place and
  // stored must come back equal to altered. The amounts stay the same; only the narration and user
  // differ. A failed ASSERT leaves just this lambda, not the test.
  const auto deskBAlters = [&] {
    clsVoucher opened;
    std::unique_ptr<clsVoucher> voucher = opened.Fetch(deskB, altered);
    ASSERT_NE(voucher, nullptr);
    voucher->setNarration(QStringLiteral("desk B"));
    voucher->setUserSno(1);
    int alter = altered;
    int stored = 0;
    voucher->Save(deskB, alter, stored);
    ASSERT_EQ(stored, altered) << voucher->ErrorText().toStdString();
  };
  const auto deskBDeletes = [&] {
    clsVoucher voucher;
    bool ok = false;
    voucher.Delete(deskB, deleted, 1, ok);
    ASSERT_TRUE(ok) << voucher.ErrorText().toStdString();
  };
  struct Case {
    const char* name;
    int voucher;
    std::function<void()> deskBActs;
    const char* keys;
    const char* question;
  };
  const Case cases[] = {
      {"altered, then cancelled at A", altered, deskBAlters, "{Alt+C}", "Cancel For :"},
      {"deleted, then deleted at A", deleted, deskBDeletes, "{Alt+D}", "Delete For :"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reg.grid()->setFocus();
    // The order matters: the row is chosen from the old list, desk B acts next, and only then is
    // the key pressed, so desk A works from a row that is out of date.
    reg.grid()->setRow(rowOf(c.voucher));
    c.deskBActs();
    // The remark is asked for before the change is noticed, so the question comes first and the
    // refusal second.
    prompts_->expectInput(QString::fromLatin1(c.question), QStringLiteral("wrong party"));
    prompts_->expect(PromptKind::Message, db::changedAtAnotherDeskText(), basekit::AnswerOk);
    typeKeys(QString::fromLatin1(c.keys));
    EXPECT_TRUE(prompts_->pending().isEmpty());
  }
  // The voucher left is the one desk B altered. It keeps desk B's narration and is not cancelled,
  // so desk A's action wrote nothing.
  EXPECT_EQ(vouchers(), 1);
  EXPECT_EQ(value(QStringLiteral("SELECT Vch_Remarks FROM AccVoucher_Master WHERE Mas_Sno = $1"),
                  {db::Value::integer(altered)}),
            "desk B");
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master WHERE Vch_Cancel")), 0);
  // The test never calls LoadData() here; the count drops from 2 to 1 because the refusal itself
  // loads the list again.
  EXPECT_EQ(reg.countLabel()->text(), "Total Vouchers: 1");

  // The row is found again in the reloaded list, which now matches what is stored, so the same
  // kind of delete is accepted.
  reg.grid()->setRow(rowOf(altered));
  prompts_->expectInput(QStringLiteral("Delete For :"), QStringLiteral("x"));
  typeKeys(QStringLiteral("{Alt+D}"));
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(vouchers(), 0);
}

// Enter on a row alters its voucher; typed new amounts saved close the entry, and the register
// lists the amounts stored and its totals, on the row it was on, whichever window the workspace
// activates next.
TEST_F(VoucherRegister, AVoucherAlteredFromTheRegisterShowsItsNewAmountsThere) {
  post(3, {{expense_, Money(), units(5)}, {Cash, units(5), Money()}}, day_);
  frmAccVoucher_Dis& reg = openRegister();
  ASSERT_EQ(reg.grid()->TextMatrix(1, 7), "5.00");
  reg.grid()->setFocus();
  reg.grid()->setRow(1);
  typeKeys("{Enter}");
  ASSERT_EQ(openEntries().size(), 1u);
  // Past the date to the first line's amount, 8; the cash line's amount, 8; Enter in the
  // narration saves.
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
  // {Home}{Shift+End} selects the old amount so that 8 replaces it and is not typed into 5.00.
  // Both lines need the new amount, as unequal sides are not saved.
  typeKeys("{Enter}{Enter}{Home}{Shift+End}8{Enter}{Enter}{Enter}{Home}{Shift+End}8{Enter}");
  // The next Enter saves only from the narration, so the test stops here if the keys led anywhere
  // else.
  ASSERT_TRUE(openEntries()[0]->narration()->hasFocus());
  typeKeys("{Enter}");
  // The save runs as the Save button takes the focus, once the loop turns.
  const bool closed = QTest::qWaitFor([] { return openEntries().empty(); });
  flushClosedScreens();
  testsupport::letLoopRun();
  // Checked after the flush and the loop turn; a failure lists the prompts nobody expected, which
  // may be what kept the entry open.
  ASSERT_TRUE(closed) << prompts_->unexpected().join('\n').toStdString();
  // A sum of 8.00 shows that the old lines were replaced; had they stayed beside the new ones it
  // would be 13.00.
  EXPECT_EQ(value(QStringLiteral("SELECT sum(Debit)::numeric(10,2)::text FROM AccVoucher_Detail")), "8.00");
  EXPECT_EQ(reg.grid()->TextMatrix(1, 7), "8.00");
  EXPECT_EQ(reg.grid()->TextMatrix(2, 8), "8.00");
  EXPECT_EQ(reg.grid()->FooterText(7), "8.00");
  // The cursor is back on the altered voucher's row, not on the last row as after a first load.
  EXPECT_EQ(reg.grid()->Row(), 1);
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

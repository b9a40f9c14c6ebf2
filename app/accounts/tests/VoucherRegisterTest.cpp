// The voucher register on a company database: its rows, filters, count and totals; Enter,
// Delete and Cancel on direct, posted and cancelled rows; the period check.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include "CmdButton.h"
#include "Mdi.h"
#include "Msf.h"
#include "Txt.h"
#include "clsAccSetup.h"
#include "clsVoucher.h"
#include "command_dispatcher.h"
#include "frmAccVoucher_Cre.h"
#include "frmAccVoucher_Dis.h"
#include "globals.h"
#include "key_driver.h"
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

class VoucherRegister : public VoucherFixture {
protected:
  frmAccVoucher_Dis& openRegister() {
    commandRows().at(QStringLiteral("mEntry_Vch_Dis"))();
    testsupport::letLoopRun();
    testsupport::letLoopRun();
    return sharedScreen<frmAccVoucher_Dis>();
  }
  static QStringList column(const vorn::Msf& grid, int col) {
    QStringList cells;
    for (int row = 1; row < grid.Rows(); ++row) cells << grid.TextMatrix(row, col);
    return cells;
  }
  int vouchers() { return count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master")); }
  // Marks a stored voucher as posted by a loan (type 12 is the loan side's) for the register.
  void markPosted(int sno) {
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
  EXPECT_EQ(column(grid, 4), QStringList({"Commission", "Rent", "Cash", "  rent and fee", "Commission", "Cash", "",
                                          "Commission", "Cash", "  last"}));
  EXPECT_EQ(column(grid, 3)[0], "10/05/2024");
  EXPECT_EQ(column(grid, 3)[1], "") << "further lines leave the date empty";
  EXPECT_EQ(column(grid, 1)[3], "") << "a narration row has no serial";
  EXPECT_EQ(grid.TextMatrix(3, 8), "");
  EXPECT_EQ(grid.TextMatrix(3, 7), "120.00");
  EXPECT_EQ(reg.countLabel()->text(), "Total Vouchers: 3");
  EXPECT_EQ(grid.FooterText(7), "132.00");
  EXPECT_EQ(grid.FooterText(8), "132.00");
  EXPECT_EQ(grid.Row(), grid.Rows() - 1);
  EXPECT_TRUE(reg.IsLoaded());
}

TEST_F(VoucherRegister, AnEmptyPeriodGivesOneEmptyRowAndZeroTotals) {
  frmAccVoucher_Dis& reg = openRegister();
  EXPECT_EQ(reg.grid()->Rows(), 2);
  EXPECT_EQ(reg.countLabel()->text(), "Total Vouchers: 0");
  EXPECT_EQ(reg.grid()->FooterText(7), "0.00");
  EXPECT_EQ(reg.grid()->FooterText(8), "0.00");
  // Enter, Delete and Cancel on the filler row do nothing.
  reg.grid()->setFocus();
  typeKeys("{Enter}");
  EXPECT_TRUE(openEntries().empty());
  reg.button(B::DeleteButton)->click();
  reg.button(B::CancelButton)->click();
}

TEST_F(VoucherRegister, CancelTypeAndOriginFiltersAndRedCancelledRows) {
  const int kept = post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  const int cancelled = post(3, {{income_, units(9), Money()}, {Cash, Money(), units(9)}}, day_);
  const int posted = post(3, {{income_, units(11), Money()}, {Cash, Money(), units(11)}}, day_);
  markPosted(posted);
  clsVoucher engine;
  bool ok = false;
  engine.Delete(gCnnStr, cancelled, 0, ok, "typo");
  ASSERT_TRUE(ok);
  frmAccVoucher_Dis& reg = openRegister();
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
  reg.grid()->setRow(1);
  reg.grid()->setCol(3);
  EXPECT_EQ(reg.grid()->CellForeColor(), std::optional<quint32>(255));
  EXPECT_EQ(reg.grid()->TextMatrix(1, 11), "typo");
}

TEST_F(VoucherRegister, EnterOpensDirectVouchersInVoucherEntryAndTheRowIsKeptAfterAReload) {
  post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  const int second = post(3, {{income_, units(6), Money()}, {Cash, Money(), units(6)}}, day_);
  frmAccVoucher_Dis& reg = openRegister();
  reg.grid()->setFocus();
  reg.grid()->setRow(5);
  typeKeys("{Enter}");
  const auto entries = openEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->AlterSno(), second);
  EXPECT_EQ(reg.LastRow(), 5);
  closeScreen(entries[0]);
  flushClosedScreens();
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
  reg.box(B::OriginBox)->setText("All");
  reg.box(B::CancelTypeBox)->setText("All");
  reg.LoadData();
  const auto rowOf = [&](int sno) {
    for (int row = 1; row < reg.grid()->Rows(); ++row)
      if (reg.grid()->TextMatrix(row, 1) == QString::number(sno)) return row;
    return -1;
  };
  reg.grid()->setRow(rowOf(posted));
  prompts_->expect(PromptKind::Message, QStringLiteral("Posted voucher can't delete here.."), basekit::AnswerOk);
  reg.button(B::DeleteButton)->click();
  prompts_->expect(PromptKind::Message, QStringLiteral("Posted Voucher.."), basekit::AnswerOk);
  reg.button(B::CancelButton)->click();

  reg.grid()->setRow(rowOf(direct));
  prompts_->expectInputCancelled(QStringLiteral("Cancel For :"));
  reg.button(B::CancelButton)->click();
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master WHERE Vch_Cancel")), 0);
  prompts_->expectInput(QStringLiteral("Cancel For :"), QStringLiteral("wrong party"));
  reg.button(B::CancelButton)->click();
  EXPECT_EQ(value(QStringLiteral("SELECT Vch_CRemarks FROM AccVoucher_Master WHERE Mas_Sno = $1"), {db::Value::integer(direct)}),
            "wrong party");
  reg.grid()->setRow(rowOf(direct));
  prompts_->expect(PromptKind::Message, QStringLiteral("Already cancelled.."), basekit::AnswerOk);
  reg.button(B::CancelButton)->click();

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
  typeKeys("20/05/2024{Enter}");
  reg.box(B::ToBox)->selectAll();
  typeKeys("15/05/2024{Enter}");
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
  for (const Case& c : {Case{loanstest::MainBranch, true, true}, Case{loanstest::MainBranch, false, false},
                        Case{loanstest::TownBranch, true, false}}) {
    logIn(c.branch);
    gAccSetup->setMultiBranch(c.multiBranch);
    frmAccVoucher_Dis& reg = openRegister();
    EXPECT_EQ(reg.box(B::BranchBox)->isVisibleTo(reg.options()), c.shown) << c.branch << " " << c.multiBranch;
    EXPECT_EQ(reg.BranchSno(), c.branch);
    EXPECT_EQ(reg.box(B::NumberBox)->FirstText(), !c.shown);
    closeScreen(&reg);
    flushClosedScreens();
  }
}

TEST_F(VoucherRegister, ARefusedDeleteShowsTheBooksTextAndKeepsTheVoucher) {
  post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  database_.exec(
      "CREATE FUNCTION refuse_delete() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'Bills of this voucher are settled..'; END $$;"
      "CREATE TRIGGER refuse_delete BEFORE DELETE ON AccVoucher_Master FOR EACH ROW EXECUTE FUNCTION refuse_delete();");
  frmAccVoucher_Dis& reg = openRegister();
  reg.box(B::OriginBox)->setText("All");
  reg.box(B::CancelTypeBox)->setText("All");
  reg.LoadData();
  reg.grid()->setRow(1);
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
  deskB.Delete(gCnnStr + QStringLiteral(" application_name=deskB"), first, 1, deleted);
  ASSERT_TRUE(deleted) << deskB.ErrorText().toStdString();
  gReloadLists = false;
  auto* window = qobject_cast<QMdiSubWindow*>(reg.parentWidget());
  ASSERT_NE(window, nullptr);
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
    reg.grid()->setRow(rowOf(c.voucher));
    c.deskBActs();
    prompts_->expectInput(QString::fromLatin1(c.question), QStringLiteral("wrong party"));
    prompts_->expect(PromptKind::Message, db::changedAtAnotherDeskText(), basekit::AnswerOk);
    typeKeys(QString::fromLatin1(c.keys));
    EXPECT_TRUE(prompts_->pending().isEmpty());
  }
  EXPECT_EQ(vouchers(), 1);
  EXPECT_EQ(value(QStringLiteral("SELECT Vch_Remarks FROM AccVoucher_Master WHERE Mas_Sno = $1"),
                  {db::Value::integer(altered)}),
            "desk B");
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master WHERE Vch_Cancel")), 0);
  EXPECT_EQ(reg.countLabel()->text(), "Total Vouchers: 1");

  reg.grid()->setRow(rowOf(altered));
  prompts_->expectInput(QStringLiteral("Delete For :"), QStringLiteral("x"));
  typeKeys(QStringLiteral("{Alt+D}"));
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(vouchers(), 0);
}

// The bill-by-bill break-up: its arithmetic, the single allocation of a ledger without bills,
// and the pop-up typed as a person does, with pending bills from the engine.
#include <functional>
#include <gtest/gtest.h>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include "EditGrid.h"
#include "Sel.h"
#include "WhenShown.h"
#include "bill_breakup.h"
#include "clsBills.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsVoucher.h"
#include "clsUtility.h"
#include "frmBillBreak.h"
#include "globals.h"
#include "key_driver.h"
#include "voucher_fixture.h"

using core::Money;
using testsupport::typeKeys;
using namespace vouchers;
using vouchertest::VoucherFixture;

namespace {

Money units(int n) { return Money::fromUnits(n); }

// A plain copy of the fields that the tests compare.
struct BillRow {
  int code;
  Money credit;
  Money debit;
  int refSno;
};

// Keeps the order of the collection. The vector counts from 0 and clsBills from 1, so rows[0] is
// Item(1).
std::vector<BillRow> rowsOf(const clsBills& bills) {
  std::vector<BillRow> rows;
  for (const auto& bill : bills) rows.push_back({bill->RefType(), bill->CrAmount(), bill->DrAmount(), bill->BillRefNo()});
  return rows;
}

}  // namespace

TEST(BillBreakupRules, TotalsResetsLocksDaysAndPendingBills) {
  // Plain cells take the place of the grid, so the rules are tested without a window. Filling
  // starts at row 1, as in the grid.
  PlainCells cells(5, BillCols);
  cells.setText(1, BillAmount, "600.00");
  cells.setText(1, BillSide, "Cr");
  cells.setText(2, BillAmount, "100.00");
  cells.setText(2, BillSide, "Dr");
  cells.setText(3, BillAmount, "50.00");
  // The second argument is the last row counted. Cr adds and Dr takes away: row 1 alone gives 600,
  // rows 1 to 3 give 600 - 100 - 50 = 450.
  EXPECT_EQ(billTotal(cells, 1), units(600));
  EXPECT_EQ(billTotal(cells, 3), units(450)) << "a row without a side counts as Dr";

  // The amount left over decides the side: 400 gives Cr, -200 gives Dr, and the cell gets the
  // figure without its sign. On Account fixes the reference number at 1, while a New Ref proposes
  // the voucher number as its reference.
  const RowReset onAccount = resetForType(OnAccount, units(400), "V9");
  EXPECT_EQ(onAccount.amount, std::optional<QString>("400.00"));
  EXPECT_EQ(onAccount.refNo, std::optional<QString>("1"));
  EXPECT_EQ(onAccount.side, "Cr");
  const RowReset excess = resetForType(NewRef, units(-200), "V9");
  EXPECT_EQ(excess.amount, std::optional<QString>("200.00"));
  EXPECT_EQ(excess.reference, std::optional<QString>("V9"));
  EXPECT_EQ(excess.side, "Dr");
  const RowReset against = resetForType(AgstRef, units(50), "V9");
  // No amount at all differs from an empty text: for Agst Ref the amount is not proposed, while
  // the reference is set to empty.
  EXPECT_FALSE(against.amount);
  EXPECT_EQ(against.reference, std::optional<QString>(""));

  EXPECT_TRUE(locksForType(OnAccount)->reference);
  EXPECT_FALSE(locksForType(NewRef)->days);
  EXPECT_TRUE(locksForType(AgstRef)->days);
  EXPECT_FALSE(locksForType(AgstRef)->reference);
  // An unknown type yields no set of locks, so a caller has to test the result before using it.
  EXPECT_FALSE(locksForType(7));

  // One case for takePending: the bill's pending sum, the balance still to be allocated, and the
  // expected amount and side. No amount means that none is proposed.
  struct Pending {
    int pending;
    int balance;
    std::optional<int> amount;
    const char* side;
  };
  // The side follows the sign of the pending sum, minus giving Cr. A pending 700 against a balance
  // of 1,000 is taken whole, against 500 only 500 of it is taken, and with a balance of 0 only the
  // side is set.
  const Pending pendings[] = {{-700, 1000, 700, "Cr"}, {-700, 500, 500, "Cr"}, {300, 1000, 300, "Dr"},
                              {300, 0, std::nullopt, "Dr"}, {-300, -1000, 300, "Cr"}};
  for (const Pending& p : pendings) {
    const PendingTake take = takePending(units(p.pending), units(p.balance));
    EXPECT_EQ(take.side, p.side) << p.pending << " against " << p.balance;
    EXPECT_EQ(take.amount, p.amount ? std::optional<Money>(units(*p.amount)) : std::nullopt);
  }

  // The sign is dropped and a half goes to the even number: 2.5 becomes 2, 3.5 becomes 4. An empty
  // text counts as 0 days, but a text that is no number gives no value.
  EXPECT_EQ(daysOf("-2.5"), std::optional<int>(2));
  EXPECT_EQ(daysOf("3.5"), std::optional<int>(4));
  EXPECT_EQ(daysOf(""), std::optional<int>(0));
  EXPECT_EQ(daysOf("0"), std::optional<int>(0));
  EXPECT_FALSE(daysOf("ab"));
}

TEST(BillBreakupRules, CollectedRowsSkipEmptyAmountsAndKeepSides) {
  PlainCells cells(5, BillCols);
  // Row 1 has no date of its own and so gets the day passed to collectBills.
  cells.setText(1, BillCode, "1");
  cells.setText(1, BillRef, "inv 7");
  cells.setText(1, BillDays, "30");
  cells.setText(1, BillAmount, "600.00");
  cells.setText(1, BillSide, "Cr");
  cells.setText(2, BillCode, "0");
  cells.setText(2, BillRefNo, "1");
  // An empty amount leaves the row out, even though its code and reference number are filled.
  cells.setText(2, BillAmount, "");
  cells.setText(3, BillCode, "0");
  cells.setText(3, BillRefNo, "1");
  cells.setText(3, BillAmount, "400.00");
  cells.setText(3, BillSide, "Dr");
  cells.setText(3, BillDate, "01/03/2024");
  clsBills bills;
  collectBills(cells, bills, 9, 3, 45400);
  ASSERT_EQ(bills.Count(), 2);
  // The name for matching is in capitals without spaces: "inv 7" becomes "INV7".
  EXPECT_EQ(bills.Item(1)->RefMName(), "INV7");
  EXPECT_EQ(bills.Item(1)->BillDate(), 45400);
  EXPECT_EQ(bills.Item(1)->CrAmount(), units(600));
  EXPECT_EQ(bills.Item(1)->DueDays(), 30);
  EXPECT_EQ(bills.Item(1)->KeyText(), "1");
  EXPECT_EQ(bills.Item(2)->DrAmount(), units(400));
  EXPECT_EQ(bills.Item(2)->BillDate(), clsUtility::TextToDate("01/03/2024"));
  // Items are numbered without gaps, but each remembers its grid row: the second item comes from
  // row 3, as row 2 was skipped.
  EXPECT_EQ(bills.Item(2)->RowNo(), 3);
}

// Adds a stored sale to the voucher fixture, which is where the pending bills of the later tests
// come from.
class BillBreakScreen : public VoucherFixture {
 protected:
  // A journal selling `amount` to the party with its bills against income; its serial.
  int storeSale(const std::shared_ptr<clsBills>& bills, Money amount) {
    // Debits the party and credits the income ledger with the same amount, so the voucher
    // balances. The bills hang on the party's entry and should add up to that amount, as they do
    // in both callers. A failed save is recorded but does not stop here; the callers assert that
    // the serial is not 0.
    clsVoucher sale;
    sale.setVchType(3);
    sale.setSeriesSno(seriesOf(3));
    sale.setVchDate(day_);
    sale.setUserSno(1);
    auto partyLedger = std::make_shared<clsLedger>();
    partyLedger->setLedSno(party_);
    auto incomeLedger = std::make_shared<clsLedger>();
    incomeLedger->setLedSno(income_);
    sale.Entries().Add(1, partyLedger, Money(), amount, 0, "", bills, "1");
    sale.Entries().Add(3, incomeLedger, amount, Money(), 0, "", nullptr, "3");
    int alter = 0;
    int saleSno = 0;
    sale.Save(gCnnStr, alter, saleSno);
    EXPECT_NE(saleSno, 0) << sale.ErrorText().toStdString();
    return saleSno;
  }
};

// Runs `seen` when the widget hides, while it still holds what it showed.
class SeenOnHide : public QObject {
public:
  // Only watches the widget and does not own it. Qt drops the filter when this object is
  // destroyed, so a local one watches until the end of its block.
  SeenOnHide(QWidget* widget, std::function<void()> seen) : seen_(std::move(seen)) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) seen_();
    // Returning false lets the event go on to the widget, so it hides as usual.
    return false;
  }

private:
  std::function<void()> seen_;
};

TEST_F(BillBreakScreen, ALedgerWithoutBillsGetsOneOnAccountAllocationWithoutAWindow) {
  struct Case {
    int amount;
    Money credit;
    Money debit;
  };
  const Case cases[] = {{1500, units(1500), Money()}, {-1500, Money(), units(1500)}, {0, Money(), Money()}};
  for (const Case& c : cases) {
    auto given = std::make_shared<clsBills>();
    // An old bill of 9 is put in first, to show that the call replaces what was there and does not
    // add to it.
    given->Add(bank_, 3, day_, 1, "OLD", "OLD", 0, units(9), Money(), 0, "");
    frmBillBreak popup;
    // The false says that the ledger keeps no bills, so the call returns at once and no keys are
    // needed. A positive amount becomes a credit, a negative one a debit, and 0 still gives one
    // allocation with both sides empty.
    EXPECT_TRUE(popup.LoadBillDetails(3, bank_, "City Bank", false, "7", day_, 0, units(c.amount), given));
    ASSERT_EQ(given->Count(), 1);
    const auto bill = given->Item(1);
    EXPECT_EQ(bill->RefType(), OnAccount);
    EXPECT_EQ(bill->CrAmount(), c.credit);
    EXPECT_EQ(bill->DrAmount(), c.debit);
    EXPECT_EQ(bill->BillRefNo(), 1);
    EXPECT_EQ(bill->KeyText(), "1");
    EXPECT_EQ(bill->BillDate(), day_);
  }
}

TEST_F(BillBreakScreen, NewRefThenOnAccountFillsTheRestAndCloses) {
  std::shared_ptr<clsBills> bills;
  bool accepted = false;
  {
    // Must be set up before the call below, which returns only once the pop-up has closed; the
    // keys are typed from inside that call. The block ends the watching before the results are
    // checked.
    const testsupport::WhenShown<frmBillBreak> typing([](frmBillBreak& popup) {
      EXPECT_EQ(popup.caption()->text(), "BillDetails of: Ravi Traders");
      // Type of Adj, reference (the voucher number), days, amount, side; then On Account, side.
      typeKeys("N{Enter}{Enter}30{Enter}600{Enter}{Enter}O{Enter}{Enter}{Enter}");
    });
    frmBillBreak popup;
    accepted = popup.LoadBillDetails(1, party_, "Ravi Traders", true, "V12", day_, 0, units(1000), bills);
  }
  EXPECT_TRUE(accepted);
  // The pointer was null on the way in, so the call itself created the collection.
  ASSERT_TRUE(bills);
  const auto rows = rowsOf(*bills);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].code, NewRef);
  EXPECT_EQ(rows[0].credit, units(600));
  EXPECT_EQ(bills->Item(1)->RefName(), "V12");
  EXPECT_EQ(bills->Item(1)->DueDays(), 30);
  EXPECT_EQ(rows[1].code, OnAccount);
  // 1,000 less the 600 of the New Ref leaves 400, which was filled in without being typed.
  EXPECT_EQ(rows[1].credit, units(400));
}

TEST_F(BillBreakScreen, EscLeavesAGivenBreakUpAsItWasAndANewOneEmpty) {
  auto given = std::make_shared<clsBills>();
  // Six bills of 10 make up the 60 passed to the pop-up, so the break-up is complete when it
  // opens.
  for (int i = 0; i < 6; ++i) given->Add(party_, 1, day_, 1, QStringLiteral("B%1").arg(i), "", 0, units(10), Money(), 0, "");
  // A second pointer to the same collection, to check afterwards that the very same object is
  // still there and not an equal copy.
  const auto kept = given;
  int rowsShown = 0;
  {
    const testsupport::WhenShown<frmBillBreak> escape([&](frmBillBreak& popup) {
      // Counts the rows that have an amount and are open for typing.
      for (int row = 1; row < popup.grid()->Rows(); ++row)
        if (!popup.grid()->TextMatrix(row, BillAmount).isEmpty() && !popup.grid()->RowLocked(row)) ++rowsShown;
      typeKeys("{Esc}");
    });
    frmBillBreak popup;
    EXPECT_FALSE(popup.LoadBillDetails(1, party_, "Ravi Traders", true, "1", day_, 0, units(60), given));
  }
  EXPECT_EQ(rowsShown, 6) << "six bills reopened on six open rows";
  EXPECT_EQ(given, kept);
  EXPECT_EQ(given->Count(), 6);

  // Without a collection to begin with, Esc still leaves an empty one behind, so the caller gets
  // no null pointer.
  std::shared_ptr<clsBills> none;
  {
    const testsupport::WhenShown<frmBillBreak> escape([](frmBillBreak&) { typeKeys("{Esc}"); });
    frmBillBreak popup;
    EXPECT_FALSE(popup.LoadBillDetails(1, party_, "Ravi Traders", true, "1", day_, 0, units(60), none));
  }
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Count(), 0);
}

TEST_F(BillBreakScreen, AgstRefSettlesAPendingBillAndThePendingListLeavesOutTheVoucherAltered) {
  // A sale of 700 to the party raised bill "INV1"; a receipt of 1000 settles it.
  auto saleBills = std::make_shared<clsBills>();
  // The sale debits the party by 700, so the bill is settled by a credit.
  saleBills->Add(party_, 1, day_, NewRef, "INV1", "INV1", 0, Money(), units(700), 0, "1");
  const int saleSno = storeSale(saleBills, units(700));
  ASSERT_NE(saleSno, 0);
  std::shared_ptr<clsBills> bills;
  {
    const testsupport::WhenShown<frmBillBreak> typing([](frmBillBreak&) {
      // Agst Ref, the pending bill chosen from its list, then the rest On Account.
      typeKeys("A{Enter}I{Enter}{Enter}{Enter}O{Enter}{Enter}{Enter}");
    });
    frmBillBreak popup;
    popup.setAccType(1);
    // The receipt is dated one day after the sale.
    EXPECT_TRUE(popup.LoadBillDetails(1, party_, "Ravi Traders", true, "R1", day_ + 1, 0, units(1000), bills));
  }
  ASSERT_TRUE(bills);
  ASSERT_EQ(bills->Count(), 2);
  EXPECT_EQ(bills->Item(1)->RefType(), AgstRef);
  // The pending 700 is less than the 1,000 received, so it is taken whole and 300 is left for the
  // On Account row.
  EXPECT_EQ(bills->Item(1)->CrAmount(), units(700));
  // An allocation against a bill carries that bill's number; 0 would link it to nothing.
  EXPECT_NE(bills->Item(1)->BillRefNo(), 0);
  EXPECT_EQ(bills->Item(2)->CrAmount(), units(300));

  clsBills lookUp;
  // The receipt was only filled in here and not stored, so the bill is still open and listed. The
  // second call names the sale as the voucher being altered, and its bill drops out.
  EXPECT_EQ(lookUp.OpenBills(gCnnStr, party_, day_ + 1, 0, 1)->RecordCount(), 1);
  EXPECT_EQ(lookUp.OpenBills(gCnnStr, party_, day_ + 1, saleSno, 1)->RecordCount(), 0)
      << "the voucher being altered offers no bill of its own";
}

// A supplier with sixteen open bills: the pending list holds them all, shows ten at a time with
// a scroll bar for the rest, and lies inside its window.
TEST_F(BillBreakScreen, ThePendingListShowsEveryOpenBillWithAScroll) {
  auto saleBills = std::make_shared<clsBills>();
  for (int i = 1; i <= 16; ++i) {
    // Two digits each, INV01 to INV16, so the references are all of the same length and differ
    // from each other.
    const QString ref = QStringLiteral("INV%1").arg(i, 2, 10, QLatin1Char('0'));
    saleBills->Add(party_, 1, day_, NewRef, ref, ref, 0, Money(), units(100), 0, QString::number(i));
  }
  ASSERT_NE(storeSale(saleBills, units(1600)), 0);

  // These keep values that fail the checks below if the list is never seen hiding.
  int listed = 0;
  int shown = 0;
  bool scrolls = false;
  bool inside = false;
  {
    const testsupport::WhenShown<frmBillBreak> typing([&](frmBillBreak& popup) {
      vorn::Sel* list = popup.findChild<vorn::Sel*>();
      ASSERT_NE(list, nullptr);
      // Read as Esc takes the pending list away.
      SeenOnHide seen(list, [&] {
        // The same list widget also serves other columns, so the title tells whether it is the one
        // with the bills.
        if (list->Title() != QStringLiteral("Pending Bills")) return;
        auto* table = list->findChild<QTableView*>();
        listed = list->rowCount();
        // Whole rows that fit: the visible height divided by the height of a row, rounded down.
        shown = table->viewport()->height() / table->verticalHeader()->defaultSectionSize();
        scrolls = table->verticalScrollBar()->isVisible();
        inside = popup.rect().contains(list->geometry());
      });
      // The first Esc closes the list, the second the pop-up. The result of the call is not
      // checked, since the pop-up is left without an allocation.
      typeKeys("A{Enter}I{Esc}{Esc}");
    });
    frmBillBreak popup;
    popup.setAccType(1);
    std::shared_ptr<clsBills> bills;
    popup.LoadBillDetails(1, party_, "Ravi Traders", true, "R1", day_ + 1, 0, units(1000), bills);
  }
  EXPECT_EQ(listed, 16);
  EXPECT_GE(shown, 10);
  EXPECT_TRUE(scrolls);
  EXPECT_TRUE(inside);
}

TEST_F(BillBreakScreen, OpeningBillsTakeDatesBeforeTheYearAsNewRefs) {
  std::shared_ptr<clsBills> bills;
  {
    const testsupport::WhenShown<frmBillBreak> typing([](frmBillBreak& popup) {
      // For opening bills the date column is shown and the type column is hidden, as each row
      // becomes a New Ref.
      EXPECT_GT(popup.grid()->ColWidth(BillDate), 0);
      EXPECT_EQ(popup.grid()->ColWidth(BillType), 0);
      // A date in the year is refused (the cursor stays, emptied); one before it makes a New Ref
      // of the whole opening: reference, days, amount and side follow.
      typeKeys("05/04/2024{Enter}15/03/2024{Enter}{Enter}{Enter}{Enter}{Enter}");
    });
    frmBillBreak popup;
    // Set before loading, because this voucher type makes the pop-up work on opening bills. The
    // day passed is the last one before the year, and -250 stands for a debit balance.
    popup.setVchType(8);
    EXPECT_TRUE(popup.LoadBillDetails(1, party_, "Ravi Traders", true, "0", gCompany->YearFrom() - 1, 0, units(-250),
                                      bills));
  }
  ASSERT_TRUE(bills);
  ASSERT_EQ(bills->Count(), 1);
  const auto bill = bills->Item(1);
  EXPECT_EQ(bill->RefType(), NewRef);
  EXPECT_EQ(bill->RefName(), "0");
  // The typed date is kept, not the voucher's day that was passed to the call.
  EXPECT_EQ(bill->BillDate(), vouchertest::day(2024, 3, 15));
  EXPECT_EQ(bill->DrAmount(), units(250));
  EXPECT_EQ(bill->CrAmount(), Money());
}

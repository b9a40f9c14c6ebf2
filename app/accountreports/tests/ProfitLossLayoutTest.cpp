// The profit and loss statement's grid: sides and signs, the trading part's gross result and
// totals block, the profit and loss part's net result, the level markers, the looks of the
// result rows and a load cut short.
#include <gtest/gtest.h>
#include "profit_loss_layout.h"
#include "statement_rows.h"

using namespace accountreports;
using accountreports_test::lookOf;
using accountreports_test::QueryRow;
using accountreports_test::sideTexts;
using accountreports_test::statementRows;

namespace {

// Feeds hand-written query rows to profitLossLayout and checks the two-sided grid that comes back.
// group() and ledger() build the rows, laid() turns them into a recordset and lays them out, and
// sideTexts() flattens one side to "name = amount" texts, with the row number in front on request.
// Data rows begin at 3; the left side has serial, group flag, name, amount and marker in columns 0
// to 4, the right side the same in 5 to 9. The trading part is laid first, and its gross result is
// carried into the profit and loss part below.
const AmountLook Mask = maskLook(QStringLiteral("9999,99,99,999.99"));
constexpr int Trading = 1;
constexpr int ProfitLoss = 0;

// Builds a primary row, level 1. The values must keep QueryRow's field order. Amounts are text so
// that a test can also pass one that is no number, and the debit matters for a trading row whose
// amount is zero.
QueryRow group(int nature, int sno, const char* name, const char* amount, int part = Trading,
               const char* debit = "0") {
  return {1,
          nature,
          sno,
          true,
          QString::fromUtf8(name),
          QString::fromUtf8(amount),
          QString::fromUtf8(debit),
          part};
}

// Builds a level 2 row. It carries no reference to its group: the layout files it under the
// primary row before it, so the order of the vector decides where it belongs.
QueryRow ledger(int nature, int sno, const char* name, const char* amount, int part = Trading) {
  return {2,
          nature,
          sno,
          false,
          QString::fromUtf8(name),
          QString::fromUtf8(amount),
          QStringLiteral("0"),
          part};
}

ProfitLossResult laid(const std::vector<QueryRow>& rows, bool normalView = true) {
  auto set = statementRows(rows);
  return profitLossLayout(*set, normalView, Mask);
}

}  // namespace

// In these cases the sign settles the side for both natures: negative goes left, positive goes
// right, and the amount is shown without its sign. Expenses of -100 with an item of -40 give
// 100.00 and 40.00 on the left.
TEST(ProfitLossLayout, APrimaryRowsNatureAndSignChooseTheSideAndItsRowsFollowIt) {
  const struct {
    int nature;
    const char* amount;
    const char* ledgerAmount;
    Side side;
    const char* shown;
    const char* ledgerShown;
  } cases[] = {
      {3, "-100", "-40", Side::Left, "100.00", "40.00"},  // expenses with a debit balance
      {3, "50", "20", Side::Right, "50.00", "20.00"},     // expenses with a credit balance
      {4, "-30", "-30", Side::Left, "30.00", "30.00"},    // income with a debit balance
      {4, "70", "70", Side::Right, "70.00", "70.00"},
  };
  for (int part : {Trading, ProfitLoss})
    for (const auto& c : cases) {
      const std::string where =
          "nature " + std::to_string(c.nature) + ", " + c.amount + ", part " + std::to_string(part);
      const TwoSidedLayout grid = laid({group(c.nature, 25, "Group", c.amount, part),
                                        ledger(c.nature, 40, "Item", c.ledgerAmount, part)})
                                      .grid;
      ASSERT_TRUE(grid.fault.isEmpty()) << grid.fault.toStdString();
      const Side other = c.side == Side::Left ? Side::Right : Side::Left;
      // Just the first two texts are compared, because result rows, and in the trading part the
      // totals block, can follow on the same side.
      EXPECT_EQ(sideTexts(grid, c.side).mid(0, 2),
                (QStringList{QStringLiteral(" Group = ") + c.shown,
                             QStringLiteral("  Item = ") + c.ledgerShown}))
          << where;
      EXPECT_FALSE(sideTexts(grid, other).join(u'|').contains(QStringLiteral("Group"))) << where;
    }
}

// Purchase and Sales have a zero amount but a debit of 10 and 5, so they stay as 0.00; with no
// sign to go by, nature 3 goes left and nature 4 right. Direct Expenses has neither amount nor
// debit and is dropped. Indirect Expenses is dropped in spite of its debit of 8, since the profit
// and loss part looks at the amount alone.
TEST(ProfitLossLayout, TradingRowsShowForTheirDebitAloneWhileTheOtherPartSkipsEveryZero) {
  const ProfitLossResult result = laid({
      group(3, 25, "Purchase", "0", Trading, "10"),
      group(4, 24, "Sales", "0", Trading, "5"),
      group(3, 29, "Direct Expenses", "0", Trading, "0"),
      group(3, 27, "Indirect Expenses", "0", ProfitLoss, "8"),
      group(4, 26, "Interest", "5", ProfitLoss),
  });
  const TwoSidedLayout& grid = result.grid;
  // No gross row and no totals block: the other part starts right below, at row 4.
  EXPECT_EQ(sideTexts(grid, Side::Left, true),
            (QStringList{"3:  Purchase = 0.00", "4: Net Profit  = 5.00"}));
  EXPECT_EQ(sideTexts(grid, Side::Right, true),
            (QStringList{"3:  Sales = 0.00", "4:  Interest = 5.00"}));
  EXPECT_EQ(grid.totalLine().at(3), QStringLiteral("5.00"));
  EXPECT_EQ(grid.totalLine().at(8), QStringLiteral("5.00"));
}

TEST(ProfitLossLayout,
     AGrossLossIsCarriedOverAndALedgerAgainstItsGroupShowsNegativeOnlyInTheTradingPart) {
  const ProfitLossResult result = laid({
      group(3, 25, "Purchase", "-100"),
      ledger(3, 41, "Returns", "20"),
      group(3, 27, "Indirect", "-50", ProfitLoss),
      ledger(3, 42, "Refund", "10", ProfitLoss),
  });
  const TwoSidedLayout& grid = result.grid;
  const QString rule(20, u'-');
  // Purchase and Returns fill rows 3 and 4, so the block takes 5 to 7 and the second part starts
  // at 8. Returns, 20 against a group of -100, shows as -20.00, while Refund, 10 against -50,
  // shows as plain 10.00.
  EXPECT_EQ(sideTexts(grid, Side::Left, true),
            (QStringList{"3:  Purchase = 100.00", "4:   Returns = -20.00", "5:  = " + rule,
                         "6:  = 100.00", "7:  = " + rule, "8: Gross Loss b/f = 100.00",
                         "9:  Indirect = 50.00", "10:   Refund = 10.00"}));
  EXPECT_EQ(sideTexts(grid, Side::Right, true),
            (QStringList{"3: Gross Loss c/o = 100.00", "5:  = " + rule, "6:  = 100.00",
                         "7:  = " + rule, "8: Net Loss  = 150.00"}));
  // Group rows alone make the results: gross is -100, not -80 after Returns, and net is -100 - 50
  // = -150. The signs are checked here because the grid shows both losses as positive amounts.
  EXPECT_EQ(result.gross, core::Money::fromUnits(-100));
  EXPECT_EQ(result.net, core::Money::fromUnits(-150));
  EXPECT_EQ(grid.totalLine().at(3), QStringLiteral("150.00"));
  EXPECT_EQ(grid.totalLine().at(8), QStringLiteral("150.00"));
  EXPECT_EQ(grid.cell(3, 5), QString());  // a result row has no serial
  EXPECT_EQ(grid.cell(3, 0), QStringLiteral("25"));
  EXPECT_EQ(grid.cell(4, 1), QStringLiteral("False"));
  EXPECT_EQ(lookOf(grid, 3, 7).color, Red);
  EXPECT_EQ(lookOf(grid, 3, 7).italic, true);
}

// Gross is 100.004 - 100 = 0.004. That is not zero, so the totals block is laid, but it rounds to
// 0.00, so there is no c/o or b/f row. The remainder is not carried on either, or it would bring
// up a net row below.
TEST(ProfitLossLayout, AGrossResultRoundingToZeroLaysNoGrossRowsYetTheTotalsBlock) {
  const TwoSidedLayout grid =
      laid({group(4, 24, "Sales", "100.004"), group(3, 25, "Purchase", "-100")}).grid;
  const QString rule(20, u'-');
  EXPECT_EQ(
      sideTexts(grid, Side::Left, true),
      (QStringList{"3:  Purchase = 100.00", "4:  = " + rule, "5:  = 100.00", "6:  = " + rule}));
  EXPECT_EQ(sideTexts(grid, Side::Right, true),
            (QStringList{"3:  Sales = 100.00", "4:  = " + rule, "5:  = 100.00", "6:  = " + rule}));
  EXPECT_EQ(grid.totalLine().at(3), QStringLiteral("0.00"));  // no net row either
}

TEST(ProfitLossLayout, FiveExpenseAndNineIncomeRowsPutTheBlockBelowTheLongerSide) {
  // Five left rows fill 3 to 7, so the gross profit of 90 - 50 = 40 sits at row 8. Nine right rows
  // fill 3 to 11 and push the block to 12, 13 and 14 on both sides, and the second part starts at
  // 15.
  std::vector<QueryRow> rows{group(3, 25, "Purchase", "-50")};
  for (int i = 0; i < 4; ++i) rows.push_back(ledger(3, 40 + i, "Buy", "-12.50"));
  rows.push_back(group(4, 24, "Sales", "90"));
  for (int i = 0; i < 8; ++i) rows.push_back(ledger(4, 50 + i, "Sell", "11.25"));
  rows.push_back(group(3, 27, "Indirect", "-15", ProfitLoss));
  const TwoSidedLayout grid = laid(rows).grid;
  const QString rule(20, u'-');
  EXPECT_EQ(grid.cell(8, 2), QStringLiteral("Gross Profit c/o"));
  EXPECT_EQ(grid.cell(8, 3), QStringLiteral("40.00"));
  for (int col : {3, 8}) {
    EXPECT_EQ(grid.cell(12, col), rule);
    EXPECT_EQ(grid.cell(13, col), QStringLiteral("90.00"));
    EXPECT_EQ(grid.cell(14, col), rule);
    EXPECT_EQ(lookOf(grid, 13, col).bold, true);
  }
  EXPECT_EQ(grid.cell(15, 7), QStringLiteral("Gross Profit b/f"));
  EXPECT_EQ(grid.cell(15, 2), QStringLiteral(" Indirect"));
  EXPECT_EQ(grid.cell(16, 2), QStringLiteral("Net Profit "));
  // The 40.00 brought forward less Indirect 15 leaves 25.00, and on the left 15 + 25 makes the
  // 40.00 that stands on the right.
  EXPECT_EQ(grid.cell(16, 3), QStringLiteral("25.00"));
  EXPECT_EQ(grid.rows(), 17);  // grown by one for the net row
  // A gross profit is blue where a gross loss is red; the net row's amounts below have neither
  // colour nor italics.
  EXPECT_EQ(lookOf(grid, 8, 2).color, Blue);
  for (int col : {3, 8}) {
    const CellLook last = lookOf(grid, 16, col);
    EXPECT_EQ(last.italic, false);
    EXPECT_EQ(last.color, 0u);
  }
  EXPECT_EQ(grid.totalLine().at(3), QStringLiteral("40.00"));
  EXPECT_EQ(grid.totalLine().at(8), QStringLiteral("40.00"));
}

// Net is tested on its exact value, unlike gross, which is tested after rounding: 0.0001 still
// gets a net row although it prints as 0.00. With 10 against -10 the net is exactly zero, and the
// sides agree at 10.00 without one.
TEST(ProfitLossLayout, ANetResultOfOneTenThousandthLaysANetRowAndZeroLaysNone) {
  const TwoSidedLayout tiny = laid({group(4, 26, "Interest", "0.0001", ProfitLoss)}).grid;
  EXPECT_EQ(sideTexts(tiny, Side::Right, true),
            QStringList{"3:  Interest = 0.00"});  // from row 3: no trading rows
  EXPECT_EQ(sideTexts(tiny, Side::Left, true), QStringList{"3: Net Profit  = 0.00"});
  const TwoSidedLayout even =
      laid({group(4, 26, "Interest", "10", ProfitLoss), group(3, 27, "Rent", "-10", ProfitLoss)})
          .grid;
  EXPECT_EQ(sideTexts(even, Side::Left), QStringList{" Rent = 10.00"});
  EXPECT_EQ(sideTexts(even, Side::Right), QStringList{" Interest = 10.00"});
  EXPECT_EQ(even.totalLine().at(3), QStringLiteral("10.00"));
  EXPECT_EQ(even.totalLine().at(8), QStringLiteral("10.00"));
}

TEST(ProfitLossLayout, OnlyTheDetailedViewMarksPrimaryRowsAndBoldsTheirAmounts) {
  const std::vector<QueryRow> rows{group(3, 25, "Purchase", "-10"), ledger(3, 40, "Goods", "-10"),
                                   group(4, 26, "Interest", "5", ProfitLoss)};
  const TwoSidedLayout detailed = laid(rows, false).grid;
  EXPECT_EQ(detailed.cell(3, 4), QStringLiteral("1"));
  EXPECT_EQ(detailed.cell(4, 4), QString());
  // Purchase and Goods take rows 3 and 4 and the totals block 5 to 7, which puts the second part's
  // first row at 8.
  EXPECT_EQ(detailed.cell(8, 7), QStringLiteral(" Interest"));
  EXPECT_EQ(detailed.cell(8, 9), QStringLiteral("1"));
  EXPECT_EQ(lookOf(detailed, 3, 3).bold, true);
  EXPECT_EQ(lookOf(detailed, 4, 3).bold, false);
  const TwoSidedLayout normal = laid(rows, true).grid;
  // Columns 4 and 9 are the level markers of the two sides; in the normal view they must stay
  // blank on every data row, primary rows included.
  for (int row = TwoSidedLayout::FixedRows; row < normal.rows(); ++row)
    for (int col : {4, 9}) EXPECT_EQ(normal.cell(row, col), QString()) << row;
  EXPECT_EQ(lookOf(normal, 4, 3).flag, true);  // a ledger's amount
}

TEST(ProfitLossLayout, AFailureKeepsTheRowsLaidAndLaysNoResultOrTotals) {
  // The trading part is finished before the bad amount "ten" is met, so Purchase and its gross
  // loss stay in the grid. The net row and the totals line come after the failure and are left
  // out.
  const ProfitLossResult unreadable =
      laid({group(3, 25, "Purchase", "-100"), group(4, 26, "Interest", "ten", ProfitLoss)});
  EXPECT_FALSE(unreadable.grid.fault.isEmpty());
  EXPECT_EQ(unreadable.grid.cell(3, 2), QStringLiteral(" Purchase"));
  EXPECT_EQ(unreadable.grid.cell(3, 7), QStringLiteral("Gross Loss c/o"));
  EXPECT_FALSE(sideTexts(unreadable.grid, Side::Right).join(u'|').contains(QStringLiteral("Net")));
  EXPECT_TRUE(unreadable.grid.totalLine().empty());

  // This recordset is built by hand because the helpers fill in a debit for each row. With the
  // column missing altogether the layout stops before its first row, so the grid is blank and the
  // fault names the column.
  std::vector<db::FieldInfo> fields;
  for (const char* name : {"Level", "GrpNature", "Sno", "IsGrp", "Name", "Amount", "AffectGp"})
    fields.push_back({QString::fromLatin1(name), db::FieldType::Text});
  db::Recordset noDebit(fields);
  noDebit.appendRow({"1", "3", "25", "true", "Purchase", "-100", "1"});
  const ProfitLossResult missing = profitLossLayout(noDebit, true, Mask);
  EXPECT_TRUE(missing.grid.fault.contains(QStringLiteral("Debit"), Qt::CaseInsensitive))
      << missing.grid.fault.toStdString();
  EXPECT_TRUE(missing.grid.blank());
  EXPECT_TRUE(missing.grid.totalLine().empty());
}

// The balance sheet's grid: sides and signs of the primary groups and of the rows of no nature,
// hidden zero rows, the opening difference on the smaller side, totals of primary rows only, a
// side growing the grid, and a load cut short.
#include <gtest/gtest.h>
#include "balance_sheet_layout.h"
#include "statement_rows.h"

using namespace accountreports;
using accountreports_test::lookOf;
using accountreports_test::QueryRow;
using accountreports_test::sideTexts;
using accountreports_test::statementRows;

namespace {

const AmountLook Mask = maskLook(QStringLiteral("9999,99,99,999.99"));

// The amount is text, so a case can carry more than two decimals ("1000.005") or something that is
// no number at all ("lots").
QueryRow row(int level, int nature, int sno, bool isGrp, const char* name, const char* amount) {
  return {level, nature, sno, isGrp, QString::fromUtf8(name), QString::fromUtf8(amount)};
}

// The row set lives only for this call; the tests look at the returned result alone.
BalanceSheetResult laid(const std::vector<QueryRow>& rows, bool normalView = true) {
  auto set = statementRows(rows);
  return balanceSheetLayout(*set, normalView, Mask);
}

}  // namespace

// Nature 1 belongs on the left and nature 2 on the right while the group's amount is positive. A
// negative group changes sides, and its item is negated along with it whatever the item's own
// sign: in the third case -500 shows as 500.00 on the right and the item's 100 as -100.00.
TEST(BalanceSheetLayout, AGroupAgainstItsNatureStandsOnTheOtherSideWithItsRowsSignTurned) {
  const struct {
    int nature;
    const char* amount;
    const char* ledgerAmount;
    Side side;
    const char* shown;
    const char* ledgerShown;
  } cases[] = {
      {1, "500", "200", Side::Left, "500.00", "200.00"},
      {1, "-500", "-200", Side::Right, "500.00", "200.00"},
      {1, "-500", "100", Side::Right, "500.00", "-100.00"},
      {2, "300", "300", Side::Right, "300.00", "300.00"},
      {2, "-300", "-50", Side::Left, "300.00", "50.00"},
  };
  // Both views must give the same sides and amounts; only the level mark checked below differs
  // between them.
  for (bool normalView : {true, false})
    for (const auto& c : cases) {
      const std::string where = "nature " + std::to_string(c.nature) + ", " + c.amount +
                                ", ledger " + c.ledgerAmount + (normalView ? "" : ", detailed");
      const TwoSidedLayout grid = laid({row(1, c.nature, 11, true, "Group", c.amount),
                                        row(2, c.nature, 40, false, "Item", c.ledgerAmount)},
                                       normalView)
                                      .grid;
      ASSERT_TRUE(grid.fault.isEmpty()) << grid.fault.toStdString();
      // Only the first two texts are compared, the group and its item, so anything below them on
      // that side does not matter here.
      EXPECT_EQ(sideTexts(grid, c.side).mid(0, 2),
                (QStringList{QStringLiteral(" Group = ") + c.shown,
                             QStringLiteral("  Item = ") + c.ledgerShown}))
          << where;
      // Row 3 is the first row below the headings. The nature stays the row's own even where the
      // group has changed sides.
      EXPECT_EQ(grid.cell(3, grid.col(c.side, TwoSidedLayout::NatureCol)),
                QString::number(c.nature))
          << where;
      EXPECT_EQ(grid.cell(3, grid.col(c.side, TwoSidedLayout::LevelMark)), normalView ? "" : "1")
          << where;
      EXPECT_EQ(grid.cell(4, grid.col(c.side, TwoSidedLayout::LevelMark)), QString()) << where;
    }
}

// Capital puts the current side on the left. Current Assets is zero, so it is hidden and does not
// switch the side, and Cash-in-Hand of nature 2 therefore lands below Capital on the left.
TEST(BalanceSheetLayout, ZeroRowsAreHiddenAndRowsAfterAHiddenPrimaryKeepTheLastShownSide) {
  const BalanceSheetResult result = laid({
      row(2, 1, 0, false, "Before Any Group", "25"),  // no primary row yet: the assets side
      row(1, 1, 2, true, "Capital", "500"),
      row(2, 1, 41, false, "Nothing", "0"),
      row(1, 2, 6, true, "Current Assets", "0"),
      row(2, 2, 22, true, "Cash-in-Hand", "70"),
  });
  const TwoSidedLayout& grid = result.grid;
  EXPECT_EQ(sideTexts(grid, Side::Left),
            (QStringList{" Capital = 500.00", "  Cash-in-Hand = 70.00"}));
  EXPECT_EQ(sideTexts(grid, Side::Right),
            (QStringList{"  Before Any Group = 25.00", "Diff. In Opening Balance = 500.00"}));
  EXPECT_EQ(grid.cell(3, 6), QStringLiteral("S"));  // serial 0 of a liabilities or assets row
  EXPECT_EQ(grid.cell(4, 6), QString());            // the difference row has no serial
  EXPECT_EQ(lookOf(grid, 4, 8).color, Blue);
  EXPECT_EQ(lookOf(grid, 4, 8).italic, true);
  // Only primary rows count: Capital gives 500 on the left against nothing on the right, so the
  // difference is 500 and both totals agree. The 25 and the 70 are shown but not added.
  EXPECT_EQ(grid.totalLine().at(3), QStringLiteral("500.00"));
  EXPECT_EQ(grid.totalLine().at(9), QStringLiteral("500.00"));
}

// The sign of the first row decides for the second one too: -80 goes right as 80.00 and takes the
// 30 with it as -30.00. The sign is judged on the rounded amount, otherwise -0.004 would count as
// a loss and go right.
TEST(BalanceSheetLayout, TheFirstRowOfNoNatureChoosesOneSideForAllOfThem) {
  const struct {
    const char* profitLoss;
    const char* currentPeriod;
    Side side;
    const char* shown;
    const char* periodShown;
  } cases[] = {
      {"120", "-20", Side::Left, "120.00", "-20.00"},  // a profit
      {"-80", "30", Side::Right, "80.00", "-30.00"},   // a loss, every row's sign turned
      {"-0.004", "0", Side::Left, "0.00", "0.00"},     // rounds to 0: a profit; 0 is shown too
  };
  for (const auto& c : cases) {
    const TwoSidedLayout grid = laid({row(1, 0, 3, false, "Profit & Loss A/c", c.profitLoss),
                                      row(2, 0, 0, false, "Current Period", c.currentPeriod)})
                                    .grid;
    EXPECT_EQ(sideTexts(grid, c.side).mid(0, 2),
              (QStringList{QStringLiteral(" Profit & Loss A/c = ") + c.shown,
                           QStringLiteral("  Current Period = ") + c.periodShown}))
        << c.profitLoss;
    EXPECT_EQ(grid.cell(3, grid.col(c.side, TwoSidedLayout::Serial)), QStringLiteral("3"));
    EXPECT_EQ(grid.cell(4, grid.col(c.side, TwoSidedLayout::Serial)),
              QStringLiteral("0"));  // never "S"
    EXPECT_EQ(grid.cell(3, grid.col(c.side, TwoSidedLayout::NatureCol)), QStringLiteral("0"));
  }
}

// Both totals are rounded to two decimals before they are compared: 1000.015 becomes 1000.02,
// which leaves 0.02 against 1000, while 999.996 becomes 1000.00 and leaves nothing. The side that
// receives the difference then reaches the other side's total, as 400 + 600 does in the first
// case.
TEST(BalanceSheetLayout, TheDifferenceGoesOnTheSmallerSideOfTotalsRoundedHalvesToEven) {
  const struct {
    const char* liabilities;
    const char* assets;
    const char* leftDifference;  // empty: none on that side
    const char* rightDifference;
    const char* leftTotal;
    const char* rightTotal;
  } cases[] = {
      {"1000", "400", "", "600.00", "1,000.00", "1,000.00"},
      {"400", "1000", "600.00", "", "1,000.00", "1,000.00"},
      {"1000", "999.996", "", "", "1,000.00", "1,000.00"},
      // 1000.005 agrees with 1000 at two decimals halves to even, though it shows halves away.
      {"1000.005", "1000", "", "", "1,000.01", "1,000.00"},
      {"1000.015", "1000", "", "0.02", "1,000.02", "1,000.02"},
  };
  for (const auto& c : cases) {
    const BalanceSheetResult result = laid({row(1, 1, 2, true, "Capital", c.liabilities),
                                            row(2, 1, 40, false, "Owner", "999"),  // not totalled
                                            row(1, 2, 6, true, "Current Assets", c.assets)});
    const TwoSidedLayout& grid = result.grid;
    const QString where = QStringLiteral("%1 against %2").arg(c.liabilities, c.assets);
    // The difference follows the last row of its side: row 5 on the left, below Capital and Owner,
    // and row 4 on the right, below Current Assets. The two captions differ by a space after
    // "Diff.", so each is checked literally.
    EXPECT_EQ(grid.cell(5, 2),
              *c.leftDifference ? QStringLiteral("Diff.In Opening Balance") : QString())
        << where.toStdString();
    EXPECT_EQ(grid.cell(5, 3), QString::fromLatin1(c.leftDifference)) << where.toStdString();
    EXPECT_EQ(grid.cell(4, 8),
              *c.rightDifference ? QStringLiteral("Diff. In Opening Balance") : QString())
        << where.toStdString();
    EXPECT_EQ(grid.cell(4, 9), QString::fromLatin1(c.rightDifference)) << where.toStdString();
    EXPECT_EQ(grid.totalLine().at(3), QString::fromLatin1(c.leftTotal)) << where.toStdString();
    EXPECT_EQ(grid.totalLine().at(9), QString::fromLatin1(c.rightTotal)) << where.toStdString();
  }
}

TEST(BalanceSheetLayout, ALongSideGrowsTheGridAndItsLastRowEndsPlain) {
  // Both primary rows are 140, so no difference row appears and the right side keeps a single row.
  std::vector<QueryRow> rows{row(1, 1, 3, true, "Current Liabilities", "140")};
  for (int i = 0; i < 14; ++i) rows.push_back(row(2, 1, 100 + i, false, "Creditor", "10"));
  rows.push_back(row(1, 2, 6, true, "Current Assets", "140"));
  const TwoSidedLayout grid = laid(rows).grid;
  // One group and 14 creditors make 15 rows; starting at row 3 they end at row 17, and counting
  // from 0 that makes 18 rows.
  EXPECT_EQ(grid.rows(), 18);  // rows 3 to 17 on the liabilities side
  EXPECT_EQ(grid.cell(17, 2), QStringLiteral("  Creditor"));
  EXPECT_EQ(sideTexts(grid, Side::Right), QStringList{" Current Assets = 140.00"});
  // Row 16 is a creditor just like row 17, so it shows the look that the last row would have had
  // without the plain ending.
  EXPECT_EQ(lookOf(grid, 16, 3).flag, true);  // a ledger's amount in the normal view
  // The last row is plain in the amount columns of both sides, although the right side has nothing
  // there.
  for (int col : {3, 9}) {
    const CellLook last = lookOf(grid, 17, col);
    EXPECT_EQ(last.bold, false);
    EXPECT_EQ(last.italic, false);
    EXPECT_EQ(last.color, 0u);
    EXPECT_EQ(last.flag, false);
  }
}

// The second row's amount cannot be read. Capital, laid before it, stays, but its 500 gets no
// balancing row on the right, and the total line is empty rather than zero.
TEST(BalanceSheetLayout, AFailureLaysNoDifferenceRowAndNoTotals) {
  const BalanceSheetResult result = laid(
      {row(1, 1, 2, true, "Capital", "500"), row(1, 0, 3, false, "Profit & Loss A/c", "lots")});
  EXPECT_FALSE(result.grid.fault.isEmpty());
  EXPECT_EQ(sideTexts(result.grid, Side::Left), QStringList{" Capital = 500.00"});
  EXPECT_TRUE(sideTexts(result.grid, Side::Right).isEmpty());
  EXPECT_TRUE(result.grid.totalLine().empty());
}

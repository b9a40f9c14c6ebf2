// The trial balance's rows: texts, the closing of rows of no nature, the two row filters, the
// totals with the opening difference row, the detail view's blocks, indentation, expansion rows
// and the title.
#include <gtest/gtest.h>
#include "recordset_rows.h"
#include "trial_balance_rows.h"

using namespace accountreports;
using accountreports_test::recordset;

namespace {

const AmountLook Mask = maskLook(QStringLiteral("9999,99,99,999.99"));
constexpr int CashGroup = 22;

// Level, Sno, Name, IsGrp, GrpNature, OpnDr, OpnCr, TrnDr, TrnCr, ClsDr, ClsCr
std::unique_ptr<db::Recordset> records(const std::vector<std::vector<QVariant>>& rows) {
  // Values go to columns by position, so each row must give all eleven in this order; the amounts
  // come as text and are read by the code under test.
  return recordset({"Level", "Sno", "Name", "IsGrp", "GrpNature", "OpnDr", "OpnCr", "TrnDr",
                    "TrnCr", "ClsDr", "ClsCr"},
                   rows);
}

// By default this builds the whole book in the grouped view with the balance columns alone. The
// fixed 0 is the level the window had before, which counts when no record is delivered. The
// recordset ends with this call, so the result has to hold its own texts and totals.
TrialBalanceRows build(const std::vector<std::vector<QVariant>>& rows, int grpSno = WholeBook,
                       TrialView view = TrialView::Grouped, bool withTransactions = false) {
  auto set = records(rows);
  return trialBalanceRows(*set, {grpSno, view, withTransactions, 0, Mask});
}

QStringList footer(const TrialBalanceRows& built) {
  const auto texts = trialBalanceFooter(built.totals, Mask);
  return QStringList(texts.begin(), texts.end());
}

// The difference row is not among these names: it is held apart in built.difference, as the detail
// test shows with openings of 0 Dr against 40 Cr.
QStringList names(const TrialBalanceRows& built) {
  QStringList out;
  for (const ReportRow& row : built.rows) out << row.cell(TrialNameCol);
  return out;
}

}  // namespace

TEST(TrialBalanceRows, ARowsTextsAndItsGroupFlag) {
  const auto built =
      build({{1, 6, "Current Assets", "true", 2, "12400", "0", "10250", "6400", "16250", "0"},
             {1, 9, "Capital", "false", 1, "0", "1234.565", "0", "0", "0", "1234.565"}},
            CashGroup);
  ASSERT_EQ(built.rows.size(), 2u);
  EXPECT_EQ(built.rows[0].cells, (QStringList{"6", "True", "Current Assets", "12,400.00", "",
                                              "12,400.00 Dr", "10,250.00", "6,400.00",
                                              "3,850.00 Dr", "16,250.00", "", "16,250.00 Dr", ""}));
  // A balance is of the texts as shown: the half rounds away from zero before it is added.
  EXPECT_EQ(built.rows[1].cells[TrialGroupFlagCol], QStringLiteral("False"));
  EXPECT_EQ(built.rows[1].cells[11], QStringLiteral("1,234.57 Cr"));
  // Raw money counts ten-thousandths: 12345700 is 1,234.5700, so the total adds the rounded value
  // and not the 1,234.565 delivered, which would be 12345650.
  EXPECT_EQ(built.totals.clsCr, core::Money::fromRaw(12345700));
}

// The difference row takes the net of the openings to the lighter side and closes as it opens,
// since it has no transactions. With 1,000 Dr against 400 Cr it lays 600 Cr, and both footer sides
// then read 1,000.00. A group summary gets no such row, so its balance columns keep their net.
TEST(TrialBalanceRows, TheOpeningDifferenceRowOfTheWholeBook) {
  struct Case {
    const char* what;
    std::vector<std::vector<QVariant>> rows;
    int grpSno;
    bool hasDifference;
    QStringList differenceCells;  // columns 3, 4, 5, 9, 10, 11
    QStringList footer;           // the total line's columns 3 to 11
  };
  const std::vector<Case> cases = {
      {"nothing delivered",
       {},
       WholeBook,
       false,
       {},
       {"0.00", "0.00", "", "0.00", "0.00", "", "0.00", "0.00", ""}},
      {"equal openings",
       {{1, 5, "Assets", "true", 2, "500", "0", "0", "0", "500", "0"},
        {1, 6, "Liabilities", "true", 1, "0", "500", "0", "0", "0", "500"}},
       WholeBook,
       false,
       {},
       {"500.00", "500.00", "", "0.00", "0.00", "", "500.00", "500.00", ""}},
      {"1,000 Dr against 400 Cr: 600 on the Credit side",
       {{1, 5, "Assets", "true", 2, "1000", "0", "0", "0", "1000", "0"},
        {1, 6, "Liabilities", "true", 1, "0", "400", "0", "0", "0", "400"}},
       WholeBook,
       true,
       {"", "600.00", "600.00 Cr", "", "600.00", "600.00 Cr"},
       {"1,000.00", "1,000.00", "", "0.00", "0.00", "", "1,000.00", "1,000.00", ""}},
      {"more credit: the difference on the Debit side",
       {{1, 6, "Liabilities", "true", 1, "0", "250.5", "0", "0", "0", "250.5"}},
       WholeBook,
       true,
       {"250.50", "", "250.50 Dr", "250.50", "", "250.50 Dr"},
       {"250.50", "250.50", "", "0.00", "0.00", "", "250.50", "250.50", ""}},
      {"a group summary never balances its openings",
       {{3, 2, "Cash", "false", 2, "1000", "0", "0", "0", "1000", "0"}},
       CashGroup,
       false,
       {},
       {"1,000.00", "0.00", "1,000.00 Dr", "0.00", "0.00", "", "1,000.00", "0.00", "1,000.00 Dr"}},
  };
  for (const Case& c : cases) {
    const auto built = build(c.rows, c.grpSno);
    EXPECT_EQ(built.hasDifference, c.hasDifference) << c.what;
    if (c.hasDifference) {
      const ReportRow& d = built.difference;
      EXPECT_EQ(d.cell(TrialNameCol), QStringLiteral(" Diff.in Opening Balances")) << c.what;
      EXPECT_EQ(d.cell(TrialSerialCol), QString()) << c.what;
      EXPECT_EQ(d.cell(TrialGroupFlagCol), QString()) << c.what;
      EXPECT_EQ((QStringList{d.cell(3), d.cell(4), d.cell(5), d.cell(9), d.cell(10), d.cell(11)}),
                c.differenceCells)
          << c.what;
      ASSERT_NE(d.look(TrialNameCol), nullptr);
      EXPECT_EQ(d.look(TrialNameCol)->italic, true);
      EXPECT_EQ(d.look(TrialNameCol)->color, Blue);
    }
    // The footer is checked with the difference already added. A zero amount reads 0.00 here,
    // while a zero balance is empty.
    EXPECT_EQ(footer(built).mid(3, 9), c.footer) << c.what;
    EXPECT_EQ(footer(built).mid(0, 3), (QStringList{"", "", ""})) << c.what;
  }
}

// GrpNature 0 makes the code work out the closing itself from opening and transactions: 100 Dr
// less 30 Cr gives 70 Dr, and 50 Cr less 20 Dr gives 30 Cr. The delivered closings of 999, 5 and 7
// are there to prove that they are ignored. With nature 3 the delivered 999 stays.
TEST(TrialBalanceRows, ARowOfNoNatureClosesOnItsOpeningAndTransactions) {
  struct Case {
    const char* what;
    std::vector<QVariant> row;
    QString clsDr, clsCr, clsBal;
  };
  const std::vector<Case> cases = {
      {"100 Dr and 30 Cr close 70 Dr whatever the engine sent",
       {1, 3, "Profit & Loss A/c", "false", 0, "100", "0", "0", "30", "0", "999"},
       "70.00",
       "",
       "70.00 Dr"},
      {"a credit closing",
       {1, 3, "Profit & Loss A/c", "false", 0, "0", "50", "20", "0", "5", "0"},
       "",
       "30.00",
       "30.00 Cr"},
      {"a zero closing reads as a formatted zero on the Credit side",
       {1, 3, "Profit & Loss A/c", "false", 0, "40", "0", "0", "40", "7", "0"},
       "",
       "0.00",
       ""},
      {"a row with a nature keeps the engine's closing",
       {1, 27, "Expenses", "true", 3, "100", "0", "0", "30", "0", "999"},
       "",
       "999.00",
       "999.00 Cr"},
  };
  for (const Case& c : cases) {
    const auto built = build({c.row}, CashGroup, TrialView::Grouped, true);
    ASSERT_EQ(built.rows.size(), 1u) << c.what;
    EXPECT_EQ(built.rows[0].cell(9), c.clsDr) << c.what;
    EXPECT_EQ(built.rows[0].cell(10), c.clsCr) << c.what;
    EXPECT_EQ(built.rows[0].cell(11), c.clsBal) << c.what;
  }
}

// With the balance columns a row stays when its opening or closing is not zero; with transactions,
// a transaction amount is enough too. The amounts are judged after rounding to two decimals, so
// 0.004 counts as 0.00 and the row is left out of both sets.
TEST(TrialBalanceRows, TheTwoColumnSetsKeepDifferentRows) {
  struct Case {
    const char* what;
    std::vector<QVariant> row;
    bool balanceOnly, withTransactions;
  };
  const std::vector<Case> cases = {
      {"equal transactions, nothing open or closing",
       {2, 7, "Suspense", "false", 1, "0", "0", "80", "80", "0", "0"},
       false,
       true},
      {"nothing at all",
       {2, 7, "Suspense", "false", 1, "0", "0", "0", "0", "0", "0"},
       false,
       false},
      {"an opening only (the engine's closing missing)",
       {2, 7, "Suspense", "false", 1, "0", "10", "0", "0", "0", "0"},
       true,
       true},
      {"a closing only", {2, 7, "Suspense", "false", 1, "0", "0", "0", "0", "0", "10"}, true, true},
      {"under half a paisa reads as nothing",
       {2, 7, "Suspense", "false", 1, "0", "0.004", "0", "0", "0", "0.004"},
       false,
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(build({c.row}, CashGroup).rows.size(), c.balanceOnly ? 1u : 0u) << c.what;
    EXPECT_EQ(build({c.row}, CashGroup, TrialView::Grouped, true).rows.size(),
              c.withTransactions ? 1u : 0u)
        << c.what;
  }
  // A hidden row adds nothing to the totals.
  const auto hidden =
      build({{2, 7, "Suspense", "false", 1, "0", "0", "80", "80", "0", "0"}}, CashGroup);
  // The row brought 80 on each side; a total of 80 here would mean that the sums were taken before
  // the filter.
  EXPECT_TRUE(hidden.totals.trnDr.isZero());
}

// In the detail view a level-1 group opens a block, and its count cell gets the number of shown
// rows up to the next block. The group's 500 repeats its ledgers' 300 and 200, so adding both
// would double the debit total to 1,000.
TEST(TrialBalanceRows, TheDetailViewCountsBlocksAndLeavesLevelOneGroupsOutOfTheTotals) {
  const auto built = build({{1, 6, "Current Assets", "true", 2, "0", "0", "500", "0", "500", "0"},
                            {2, 2, "Cash", "false", 2, "0", "0", "300", "0", "300", "0"},
                            {2, 20, "City Bank", "false", 2, "0", "0", "200", "0", "200", "0"},
                            {1, 24, "Sales Accounts", "true", 4, "0", "0", "0", "500", "0", "500"},
                            {2, 21, "Sales", "false", 4, "0", "0", "0", "500", "0", "500"},
                            {1, 3, "Profit & Loss A/c", "false", 0, "0", "40", "0", "0", "0", "40"},
                            {1, 30, "Empty Group", "true", 3, "0", "0", "0", "0", "0", "0"}},
                           WholeBook, TrialView::Detail);
  EXPECT_EQ(names(built), (QStringList{"Current Assets", "   Cash", "   City Bank",
                                       "Sales Accounts", "   Sales", "Profit & Loss A/c"}));
  QStringList counts;
  for (const ReportRow& row : built.rows) counts << row.cell(TrialCountCol);
  // The ledger of no nature after Sales counts in the Sales block; the hidden group opens none.
  EXPECT_EQ(counts, (QStringList{"2", "", "", "2", "", ""}));
  // Ledgers and the level-1 row of no nature count; the level-1 groups do not.
  EXPECT_EQ(built.totals.trnDr, core::Money::fromUnits(500));
  EXPECT_EQ(built.totals.trnCr, core::Money::fromUnits(500));
  EXPECT_EQ(built.totals.opnCr, core::Money::fromUnits(40));
  // The block's group row: its name bold, its amounts in the block's style.
  const ReportRow& head = built.rows[0];
  ASSERT_NE(head.look(TrialNameCol), nullptr);
  EXPECT_EQ(head.look(TrialNameCol)->bold, true);
  ASSERT_NE(head.look(9), nullptr);
  EXPECT_EQ(head.look(9)->flag, true);
  EXPECT_EQ(head.look(9)->number, 4);
  EXPECT_TRUE(built.rows[1].looks.empty());
}

// Here the whole group row is bold from the name to the closing balance. The count cell stays
// empty because blocks are counted in the detail view alone.
TEST(TrialBalanceRows, GroupRowsAreBoldInTheGroupedAndLedgerWiseViews) {
  for (TrialView view : {TrialView::Grouped, TrialView::LedgerWise}) {
    const auto built = build({{1, 6, "Current Assets", "true", 2, "0", "0", "500", "0", "500", "0"},
                              {1, 2, "Cash", "false", 2, "0", "0", "300", "0", "300", "0"}},
                             WholeBook, view);
    ASSERT_EQ(built.rows.size(), 2u);
    for (int col = TrialNameCol; col <= 11; ++col) {
      ASSERT_NE(built.rows[0].look(col), nullptr) << col;
      EXPECT_EQ(built.rows[0].look(col)->bold, true);
    }
    EXPECT_TRUE(built.rows[1].looks.empty());
    EXPECT_EQ(built.rows[0].cell(TrialCountCol), QString());
  }
}

// Each level below the first row's level adds three blanks: from level 2 to level 4 is (4 - 2) * 3
// = 6. A row above that level, such as level 1 here, gets none.
TEST(TrialBalanceRows, NamesAreIndentedAgainstTheFirstRowsLevelExceptLedgerWise) {
  const std::vector<std::vector<QVariant>> rows = {
      {2, 6, "Current Assets", "true", 2, "0", "0", "9", "0", "9", "0"},
      {4, 2, "Cash", "false", 2, "0", "0", "9", "0", "9", "0"},
      {1, 8, "Higher", "false", 2, "0", "0", "9", "0", "9", "0"}};
  const auto grouped = build(rows, CashGroup);
  EXPECT_EQ(grouped.grpLevel, 2);
  EXPECT_EQ(names(grouped), (QStringList{"Current Assets", "      Cash", "Higher"}));
  EXPECT_EQ(names(build(rows, CashGroup, TrialView::LedgerWise)),
            (QStringList{"Current Assets", "Cash", "Higher"}));
  // Nothing delivered keeps the level the window had.
  auto none = records({});
  // The 3 goes in as the previous level and comes back, because there is no first row to take a
  // level from.
  EXPECT_EQ(trialBalanceRows(*none, {WholeBook, TrialView::Grouped, false, 3, Mask}).grpLevel, 3);
}

// The text "ten" cannot be read as an amount. Cash, read before it, stays; After, behind it, is
// not reached. The openings read so far, 10 Dr against nothing, would otherwise call for a
// difference row, so its absence shows that the closing step was left out.
TEST(TrialBalanceRows, AnUnreadableRecordStopsTheRowsWithoutTotals) {
  const auto built = build({{1, 2, "Cash", "false", 2, "10", "0", "0", "0", "10", "0"},
                            {1, 5, "Broken", "false", 2, "ten", "0", "0", "0", "10", "0"},
                            {1, 6, "After", "false", 2, "0", "10", "0", "0", "0", "10"}});
  EXPECT_FALSE(built.fault.isEmpty());
  EXPECT_EQ(names(built), QStringList{"Cash"});
  EXPECT_FALSE(built.hasDifference);
}

// Expansion filters on the closing alone: transactions of 50 on both sides do not keep Sundry
// Debtors, and an opening of 100 does not keep the row of no nature, which the main rows would
// close at 100 Dr. The 1 is the level to indent against, so the level-2 child gets three blanks.
TEST(TrialBalanceRows, AnExpansionInsertsOnlyChildrenWithAClosingBalance) {
  auto children =
      records({{2, 21, "Sundry Debtors", "true", 2, "0", "0", "50", "50", "0", "0"},
               {2, 22, "Cash-in-Hand", "true", 2, "0", "0", "0", "0", "120", "0"},
               {3, 3, "Profit & Loss A/c", "false", 0, "100", "0", "0", "0", "0", "0"}});
  const auto inserted = trialBalanceChildren(*children, 1, Mask);
  ASSERT_EQ(inserted.rows.size(), 1u);  // the row of no nature takes the engine's closing here
  EXPECT_EQ(inserted.rows[0].cells, (QStringList{"22", "True", "   Cash-in-Hand", "", "", "", "",
                                                 "", "", "120.00", "", "120.00 Dr", ""}));
  // With nothing left after the filter the result is an empty list, which a caller has to expect.
  auto settled = records({{2, 21, "Sundry Debtors", "true", 2, "0", "0", "50", "50", "0", "0"}});
  EXPECT_TRUE(trialBalanceChildren(*settled, 1, Mask).rows.empty());
}

// An empty name gives the trial balance title, a filled one the group summary. The branch is added
// when branches apply and one is selected, so serial 0, every branch, leaves it out even though
// the name Town is passed in.
TEST(TrialBalanceRows, TheTitleNamesTheGroupAndTheBranchWhenBranchesApply) {
  struct Case {
    QString ledName;
    bool multiBranch;
    int branchSno;
    QString title;
  };
  const std::vector<Case> cases = {
      {"Cash-in-Hand", true, 2, "  Group Summary ( Cash-in-Hand ) - Town"},
      {"Cash-in-Hand", false, 2, "  Group Summary ( Cash-in-Hand )"},
      {"", true, 2, "  Trial Balance - Town"},
      {"", true, 0, "  Trial Balance"},
      {"", false, 2, "  Trial Balance"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(trialBalanceTitle(c.ledName, c.multiBranch, c.branchSno, QStringLiteral("Town")),
              c.title);
}

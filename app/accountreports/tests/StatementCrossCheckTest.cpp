// The two statements agree with each other on the fixture book, for all branches and the main
// one and the three book views, over the year start to the last entry date: the profit and
// loss statement's net result is the balance sheet's "Current Period", the statement's two totals
// agree, and the balance sheet's totals agree once its difference row is in.
#include "balance_sheet_layout.h"
#include "books_fixture.h"
#include "clsGenCompany.h"
#include "globals.h"
#include "modColFunction.h"
#include "profit_loss_layout.h"

using namespace accountreports;

namespace {

const AmountLook Mask = maskLook(QStringLiteral("9999,99,99,999.99"));

class StatementCrossCheck : public accountbookstest::BooksFixture {};

}  // namespace

TEST_F(StatementCrossCheck, TheNetResultIsTheBalanceSheetsCurrentPeriodAndBothStatementsBalance) {
  const core::DayNumber from = gCompany->YearFrom();
  const core::DayNumber to = gCompany->lDo();
  for (int branch : {0, loanstest::MainBranch})
    for (int view : {0, 1, 2}) {
      gAccountsType = view;
      const std::string where =
          "branch " + std::to_string(branch) + ", view " + std::to_string(view);
      auto incomes = GetProfitLossData(from, to, true, branch);
      const ProfitLossResult profitLoss = profitLossLayout(*incomes, true, Mask);
      ASSERT_TRUE(profitLoss.grid.fault.isEmpty()) << where << profitLoss.grid.fault.toStdString();
      EXPECT_EQ(profitLoss.grid.totalLine().at(3), profitLoss.grid.totalLine().at(8)) << where;

      auto sheet = GetBalanceSheetData(from, to, false, branch);
      const BalanceSheetResult balance = balanceSheetLayout(*sheet, false, Mask);
      const TwoSidedLayout& grid = balance.grid;
      ASSERT_TRUE(grid.fault.isEmpty()) << where << grid.fault.toStdString();
      EXPECT_EQ(grid.totalLine().at(3), grid.totalLine().at(9)) << where;

      int found = 0;
      for (int row = TwoSidedLayout::FixedRows; row < grid.rows(); ++row)
        for (Side side : {Side::Left, Side::Right})
          if (grid.cell(row, grid.col(side, TwoSidedLayout::Particulars)) ==
              QStringLiteral("  Current Period")) {
            ++found;
            // Shown on the Assets side, it counts with the opposite sign.
            const core::Money net = side == Side::Left ? profitLoss.net : -profitLoss.net;
            EXPECT_EQ(grid.cell(row, grid.col(side, TwoSidedLayout::AmountCol)),
                      amountText(net, Mask))
                << where;
          }
      EXPECT_EQ(found, 1) << where;
    }
}

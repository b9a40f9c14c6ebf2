#pragma once
// The balance sheet's grid: Liabilities on the left (columns 0 to 5), Assets on the right (6 to
// 11), each side's primary groups with the groups and ledgers under them, the profit or loss
// account and the other rows of no nature on the side their sign calls for, the opening
// difference on the smaller side, and the two totals, which then agree, on the total line.
#include "two_sided_layout.h"

namespace accountreports {

constexpr int BalanceSheetSideCols = 6;
constexpr int BalanceSheetCols = 2 * BalanceSheetSideCols;

struct BalanceSheetResult {
  TwoSidedLayout grid;
  core::Money difference;  // liabilities less assets at two decimals, before the difference row
};

// rows: the engine's (Level, GrpNature, Sno, IsGrp, Name, Amount). A failure while reading ends
// the layout with its text in grid.fault: the rows laid so far stay, and neither the difference
// row nor the totals follow.
BalanceSheetResult balanceSheetLayout(db::Recordset& rows, bool normalView, const AmountLook& look);

}  // namespace accountreports

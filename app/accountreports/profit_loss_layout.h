#pragma once
// The profit and loss statement's grid: Expenses on the left (columns 0 to 4), Incomes on the
// right (5 to 9). First the trading part (AffectGp 1) with the gross profit or loss carried over
// and its three-row totals block, then the profit and loss part (AffectGp 0) opened by the gross
// result brought forward and closed by the net profit or loss, with its two totals, which then
// agree, on the total line.
#include "two_sided_layout.h"

namespace accountreports {

constexpr int ProfitLossSideCols = 5;
constexpr int ProfitLossCols = 2 * ProfitLossSideCols;

struct ProfitLossResult {
  TwoSidedLayout grid;
  core::Money gross;  // incomes less expenses of the trading part, unrounded
  core::Money net;    // of the profit and loss part, the gross result brought forward included
};

// rows: the engine's (Level, GrpNature, Sno, IsGrp, Name, Amount, Debit, AffectGp). A failure
// while reading ends the layout with its text in grid.fault: the rows laid so far stay, and no
// result rows or totals follow.
ProfitLossResult profitLossLayout(db::Recordset& rows, bool normalView, const AmountLook& look);

}  // namespace accountreports

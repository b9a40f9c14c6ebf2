/*
 * Lays a two-sided statement in two parts from the same recordset, the trading records first. A
 * level 1 expense or income record picks the side, and the records after it follow there, so their
 * order matters. Only level 1 amounts and result rows enter the side totals. Gross and net are the
 * right total less the left, and each is written on the smaller side to make both equal. The gross
 * result then crosses over to open the second part.
 */
#include "profit_loss_layout.h"
#include <exception>
#include "Recordset.h"

namespace accountreports {
namespace {

constexpr int ExpenseNature = 3;
constexpr int IncomeNature = 4;

const CellLook BlueItalic = cellLook(false, true, false, Blue);
const CellLook RedItalic = cellLook(false, true, false, Red);

bool isNominal(int nature) { return nature == ExpenseNature || nature == IncomeNature; }

// A primary row of the trading part chooses the side and the sign its rows are shown with: an
// expense group at 0 stands with the expenses, an income group at 0 with the incomes.
void chooseTradingSide(TwoSidedLayout& grid, const StatementRecord& r) {
  if (r.level != 1 || !isNominal(r.nature)) return;
  // An expense of -500 goes left with sign -1 and reads 500; an income of 800 goes right and reads
  // 800. An expense of 50 moves to the right, an income of -50 to the left.
  const bool expenses =
      r.nature == ExpenseNature ? r.amount <= core::Money() : r.amount < core::Money();
  grid.setCurrent(expenses ? Side::Left : Side::Right, expenses ? -1 : 1);
}

void layTradingRow(TwoSidedLayout& grid, const StatementRecord& r) {
  const bool primary = r.level == 1;
  // Deeper rows take the sign their primary row chose, not their own absolute value: 20 under an
  // expense of -500 reads -20.
  const core::Money shown = grid.sign() < 0 ? -r.amount : r.amount;
  const int row = grid.layRecord(grid.side(), r,
                                 r.sno == 0 ? QStringLiteral("S") : QString::number(r.sno), shown);
  const CellLook name = grid.side() == Side::Left ? cellLook(primary, false, false, 0, 0, false, 4)
                                                  : cellLook(primary);
  const CellLook amount = grid.normalView()
                              ? cellLook(r.isGrp, false, false, 0, 0, !r.isGrp, 4)
                              : cellLook(primary, false, false, 0, 0, primary && r.sno > 1, 4);
  grid.styleCells(row, grid.side(), name, amount);
  if (primary) grid.addToTotal(grid.side(), r.amount.abs());
}

void layProfitLossRow(TwoSidedLayout& grid, const StatementRecord& r) {
  const bool primary = r.level == 1;
  // Here the sign of the amount alone decides the side, whichever nature the group has, and rows
  // show absolute values, so the sign handed over stays 1.
  if (primary && isNominal(r.nature))
    grid.setCurrent(r.amount < core::Money() ? Side::Left : Side::Right, 1);
  const int row = grid.layRecord(grid.side(), r, QString::number(r.sno), r.amount.abs());
  const bool flag = primary && r.sno > 1;
  const CellLook amount = grid.normalView()
                              ? cellLook(r.isGrp, false, false, 0, 0, !r.isGrp)
                              : cellLook(primary, false, false, 0, 0, flag, flag ? 4 : 0);
  grid.styleCells(row, grid.side(), cellLook(primary), amount);
  if (primary) grid.addToTotal(grid.side(), r.amount.abs());
}

// A result row on a side: its amount is added to that side's total.
void layResult(TwoSidedLayout& grid, Side side, const QString& name, core::Money amount,
               const CellLook& nameLook, const CellLook& amountLook) {
  grid.layResult(side, name, amount.abs(), nameLook, amountLook);
  grid.addToTotal(side, amount.abs());
}

// The two side totals between two rules, below the longer side; answers where the next part
// starts. No block when both totals are 0.
int layTradingTotals(TwoSidedLayout& grid) {
  const int below = qMax(grid.next(Side::Left), grid.next(Side::Right));
  if (grid.total(Side::Left).isZero() && grid.total(Side::Right).isZero()) return below;
  // The block takes the rows from below to below + 2. With 20 rows and below at 18 the last would
  // be row 20, past the end at 19, so three are added.
  if (below + 2 >= grid.rows()) grid.grow(3);
  const QString rule(20, u'-');
  const CellLook bold = cellLook(true, false, false, 0, 0, false, 4);
  for (Side side : {Side::Left, Side::Right}) {
    const int amountCol = grid.col(side, TwoSidedLayout::AmountCol);
    grid.put(below, amountCol, rule);
    grid.put(below + 1, amountCol, grid.amountText(grid.total(side)));
    grid.put(below + 2, amountCol, rule);
    for (int row = below; row < below + 3; ++row) {
      CellLook look = bold;
      look.col = amountCol;
      grid.style(row, look);
    }
  }
  return below + 3;
}

}  // namespace

ProfitLossResult profitLossLayout(db::Recordset& rows, bool normalView, const AmountLook& look) {
  ProfitLossResult out{TwoSidedLayout(ProfitLossSideCols, normalView, look), {}, {}};
  TwoSidedLayout& grid = out.grid;
  try {
    for (const StatementRecord& r : statementRecords(rows, QStringLiteral("AffectGp=1"), true)) {
      if (r.amount.isZero() && r.debit.isZero()) continue;
      chooseTradingSide(grid, r);
      layTradingRow(grid, r);
    }

    out.gross = grid.total(Side::Right) - grid.total(Side::Left);
    // The rounded value only decides whether and where a gross row is laid: 0.004 rounds to 0 and
    // lays none. The rows themselves are given the unrounded out.gross.
    const core::Money gross = out.gross.roundHalfEven(2);
    const CellLook blueAmount = cellLook(false, true, false, Blue, 0, false, 4);
    const CellLook redAmount = cellLook(false, true, false, Red, 0, false, 4);
    if (gross < core::Money())
      layResult(grid, Side::Right, QStringLiteral("Gross Loss c/o"), out.gross, RedItalic,
                redAmount);
    else if (gross > core::Money())
      layResult(grid, Side::Left, QStringLiteral("Gross Profit c/o"), out.gross, BlueItalic,
                blueAmount);

    // The block prints the trading totals, so they are cleared only after it. Both sides then
    // restart on the same row.
    const int start = layTradingTotals(grid);
    grid.setNext(Side::Left, start);
    grid.setNext(Side::Right, start);
    grid.clearTotals();
    const std::vector<StatementRecord> records =
        statementRecords(rows, QStringLiteral("AffectGp = 0"), true);
    // The side is opposite to the c/o row: with incomes of 800 and expenses of 600, the profit of
    // 200 fills the left up to 800 and then opens the right side of the next part.
    if (gross > core::Money())
      layResult(grid, Side::Right, QStringLiteral("Gross Profit b/f"), out.gross, BlueItalic,
                BlueItalic);
    else if (gross < core::Money())
      layResult(grid, Side::Left, QStringLiteral("Gross Loss b/f"), out.gross, RedItalic,
                RedItalic);

    for (const StatementRecord& r : records)
      if (!r.amount.isZero()) layProfitLossRow(grid, r);

    out.net = grid.total(Side::Right) - grid.total(Side::Left);
    if (out.net < core::Money())
      layResult(grid, Side::Right, QStringLiteral("Net Loss "), out.net, RedItalic, RedItalic);
    else if (out.net > core::Money())
      layResult(grid, Side::Left, QStringLiteral("Net Profit "), out.net, BlueItalic, BlueItalic);

    // Has to follow the net row, which evens the sides: 200 brought forward on the right less
    // expenses of 50 gives 150 on the left, so both totals are 200.
    grid.setTotals();
    grid.plainLastRow();
  } catch (const std::exception& error) {
    grid.fault = QString::fromUtf8(error.what());
  }
  return out;
}

}  // namespace accountreports

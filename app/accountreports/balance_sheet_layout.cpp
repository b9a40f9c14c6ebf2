#include "balance_sheet_layout.h"
#include <exception>
#include "Recordset.h"

namespace accountreports {
namespace {

constexpr int LiabilityNature = 1;

void layRow(TwoSidedLayout& grid, const StatementRecord& r, const QString& serial) {
  const bool primary = r.level == 1;
  const core::Money shown = grid.sign() < 0 ? -r.amount : r.amount;
  const int row = grid.layRecord(grid.side(), r, serial, shown, {QString::number(r.nature)});
  const bool flag = primary && r.sno > 1;
  const CellLook amount = grid.normalView()
                              ? cellLook(r.isGrp, false, false, 0, 0, !r.isGrp)
                              : cellLook(primary, false, false, 0, 0, flag, flag ? 4 : 0);
  grid.styleCells(row, grid.side(), cellLook(r.nature == 0 ? r.isGrp : primary), amount);
  if (primary) grid.addToTotal(grid.side(), shown);
}

// A primary row stands on the side of its nature while its amount is not below 0, else on the
// other side with its sign turned; the rows under it follow it.
void chooseSide(TwoSidedLayout& grid, const StatementRecord& r) {
  if (r.level != 1) return;
  const bool own = r.amount >= core::Money();
  const Side natural = r.nature == LiabilityNature ? Side::Left : Side::Right;
  const Side other = natural == Side::Left ? Side::Right : Side::Left;
  grid.setCurrent(own ? natural : other, own ? 1 : -1);
}

}  // namespace

BalanceSheetResult balanceSheetLayout(db::Recordset& rows, bool normalView,
                                      const AmountLook& look) {
  BalanceSheetResult out{TwoSidedLayout(BalanceSheetSideCols, normalView, look), {}};
  TwoSidedLayout& grid = out.grid;
  try {
    for (const StatementRecord& r :
         statementRecords(rows, QStringLiteral("GrpNature=1 Or GrpNature = 2"), false)) {
      if (r.amount.isZero()) continue;
      chooseSide(grid, r);
      layRow(grid, r, r.sno == 0 ? QStringLiteral("S") : QString::number(r.sno));
    }
    // The rows of no nature all stand where the first one's rounded amount puts them: a profit
    // (0 included) with the liabilities, a loss with the assets.
    const std::vector<StatementRecord> others =
        statementRecords(rows, QStringLiteral("GrpNature=0"), false);
    if (!others.empty()) {
      const bool loss = others.front().amount.roundHalfEven(2) < core::Money();
      grid.setCurrent(loss ? Side::Right : Side::Left, loss ? -1 : 1);
    }
    for (const StatementRecord& r : others) layRow(grid, r, QString::number(r.sno));
  } catch (const std::exception& error) {
    grid.fault = QString::fromUtf8(error.what());
    return out;
  }

  out.difference =
      grid.total(Side::Left).roundHalfEven(2) - grid.total(Side::Right).roundHalfEven(2);
  const CellLook blue = cellLook(false, true, false, Blue);
  if (out.difference < core::Money()) {
    grid.layResult(Side::Left, QStringLiteral("Diff.In Opening Balance"), out.difference.abs(),
                   blue, blue);
    grid.addToTotal(Side::Left, out.difference.abs());
  } else if (out.difference > core::Money()) {
    grid.layResult(Side::Right, QStringLiteral("Diff. In Opening Balance"), out.difference, blue,
                   blue);
    grid.addToTotal(Side::Right, out.difference);
  }
  grid.setTotals();
  grid.plainLastRow();
  return out;
}

}  // namespace accountreports

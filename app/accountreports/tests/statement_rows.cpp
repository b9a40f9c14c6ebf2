/*
 * Makes recordsets shaped like a statement query's result, and reads a laid two-sided statement
 * back as short texts and cell looks for comparison.
 */
#include "statement_rows.h"

namespace accountreports_test {

std::unique_ptr<db::Recordset> statementRows(const std::vector<QueryRow>& rows) {
  std::vector<db::FieldInfo> fields;
  // Values are appended by position, so the list in appendRow must keep the order of these names.
  for (const char* name :
       {"Level", "GrpNature", "Sno", "IsGrp", "Name", "Amount", "Debit", "AffectGp"})
    fields.push_back({QString::fromLatin1(name), db::FieldType::Text});
  auto set = std::make_unique<db::Recordset>(fields);
  for (const QueryRow& r : rows)
    set->appendRow({QString::number(r.level), QString::number(r.nature), QString::number(r.sno),
                    r.isGrp ? QStringLiteral("true") : QStringLiteral("false"), r.name, r.amount,
                    r.debit, QString::number(r.affectGp)});
  return set;
}

QStringList sideTexts(const accountreports::TwoSidedLayout& grid, accountreports::Side side,
                      bool withRows) {
  using accountreports::TwoSidedLayout;
  QStringList texts;
  for (int row = TwoSidedLayout::FixedRows; row < grid.rows(); ++row) {
    const QString name = grid.cell(row, grid.col(side, TwoSidedLayout::Particulars));
    const QString amount = grid.cell(row, grid.col(side, TwoSidedLayout::AmountCol));
    // A row filled only on the other side is passed over, yet the numbers shown with withRows
    // remain those of the grid.
    if (name.isEmpty() && amount.isEmpty()) continue;
    texts << (withRows ? QString::number(row) + QStringLiteral(": ") : QString()) + name +
                 QStringLiteral(" = ") + amount;
  }
  return texts;
}

accountreports::CellLook lookOf(const accountreports::TwoSidedLayout& grid, int row, int col) {
  accountreports::CellLook found;
  // The scan runs to the end, so of two looks on one cell the later replaces the earlier whole,
  // not field by field.
  for (const auto& [at, look] : grid.looks())
    if (at == row && look.col == col) found = look;
  return found;
}

}  // namespace accountreports_test

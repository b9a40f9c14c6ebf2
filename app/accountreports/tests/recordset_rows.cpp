/*
 * Turns literal test values into an in-memory recordset, and report rows back into bare cell
 * texts, so that row builders can be checked without a query.
 */
#include "recordset_rows.h"

namespace accountreports_test {

std::unique_ptr<db::Recordset> recordset(const QStringList& fields, const std::vector<std::vector<QVariant>>& rows) {
  std::vector<db::FieldInfo> infos;
  for (const QString& name : fields) infos.push_back({name, db::FieldType::Text});
  auto set = std::make_unique<db::Recordset>(infos);
  for (const auto& row : rows) {
    std::vector<QVariant> values;
    // A null stays null instead of turning into an empty text; the number 5 becomes "5".
    for (const QVariant& value : row) values.push_back(value.isNull() ? QVariant() : QVariant(value.toString()));
    set->appendRow(values);
  }
  return set;
}

std::vector<QStringList> cellsOf(const std::vector<accountreports::ReportRow>& rows) {
  std::vector<QStringList> cells;
  for (const auto& row : rows) cells.push_back(row.cells);
  return cells;
}

}  // namespace accountreports_test

/*
 * Copies a recordset cell by cell into a new one, behind a row given by the caller.
 */
#include "pick_rows.h"

namespace ledgerkit {

std::unique_ptr<db::Recordset> withFirstRow(db::Recordset& rows, std::vector<QVariant> firstRow) {
  std::vector<db::FieldInfo> fields;
  for (int column = 0; column < rows.fieldCount(); ++column) fields.push_back(rows.fieldInfo(column));
  auto result = std::make_unique<db::Recordset>(fields);
  // firstRow needs one value per field, in field order.
  result->appendRow(std::move(firstRow));
  for (int row = 0; row < rows.RecordCount(); ++row) {
    std::vector<QVariant> values;
    for (int column = 0; column < rows.fieldCount(); ++column) values.push_back(rows.cell(row, column));
    result->appendRow(std::move(values));
  }
  // The cursor ends on the added row.
  result->MoveFirst();
  return result;
}

}  // namespace ledgerkit

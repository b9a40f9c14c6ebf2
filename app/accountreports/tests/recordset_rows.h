#pragma once
// Recordsets made in memory for the row builders: text fields read as the engine's would be.
#include <memory>
#include <vector>
#include <QStringList>
#include <QVariant>
#include "Recordset.h"
#include "report_rows.h"

namespace accountreports_test {

// Rows of values in the order of the field names; a null QVariant is a null field.
std::unique_ptr<db::Recordset> recordset(const QStringList& fields, const std::vector<std::vector<QVariant>>& rows);

// The cell texts of the rows, one row per list, for comparing whole layouts.
std::vector<QStringList> cellsOf(const std::vector<accountreports::ReportRow>& rows);

}  // namespace accountreports_test

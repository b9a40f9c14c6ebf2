#pragma once
// Pick lists built in memory: a copy of the rows with a leading row of the caller's.
#include <memory>
#include <vector>
#include <QVariant>
#include "Recordset.h"

namespace ledgerkit {

// The same fields and rows, with firstRow put before them.
std::unique_ptr<db::Recordset> withFirstRow(db::Recordset& rows, std::vector<QVariant> firstRow);

}  // namespace ledgerkit

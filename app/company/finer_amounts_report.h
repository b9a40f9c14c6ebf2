#pragma once
// Amounts an older version stored with more than two decimals: kept as they are (nothing is
// rounded) and left out of the two-decimal rule, told to the user once the upgrade is stamped.
#include <QString>
#include <QStringList>

namespace company {

// Writes each line to the error log and shows them all in one box.
void tellFinerAmounts(const QString& databaseName, const QStringList& lines);

}  // namespace company

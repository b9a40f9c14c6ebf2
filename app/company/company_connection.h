#pragma once
// The connection string of a database under the program's current server settings.
#include <QString>

namespace company {

QString connectionString(const QString& database);

}  // namespace company

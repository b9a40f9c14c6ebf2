#pragma once
// The database a developer program fills: named by a libpq connection string or by a bare
// database name (the server then comes from the PG* environment, as with psql).
#include <QString>

namespace devtools {

// The connection string of the target, created on its server (ICU collation) when missing and
// marked as made here. An existing database must be empty, unless `replace` asks to drop and
// create it afresh, which only a database made here may be.
// Throws BookError.
QString prepareTargetDatabase(const QString& target, bool replace);

}  // namespace devtools

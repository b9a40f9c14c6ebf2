#pragma once
// Records an older version kept apart that the upgrade found sharing a key (a name, alias, ID or
// code): told to the user in the user's own words once the upgrade is complete and stamped.
// Both records of a pair are kept and can be altered; renaming one sets them apart.
#include <vector>
#include <QString>
#include <QStringList>
#include "unique_keys.h"

namespace company {

// One line per shared key: each record by its kind, name, ID or code and area or group, then
// what to do. A record that can no longer be read is left out of its line.
QStringList sharedKeyLines(const QString& cnn, const std::vector<db::SharedKey>& keys);

// Where the list of a company database is written: beside the error log, named after the
// database, as a full path.
QString sharedKeyFile(const QString& databaseName);

// Writes the list to its file and the error log, then shows it (the first lines of a long list)
// with the file's full path.
void tellSharedKeys(const QString& cnn, const QString& databaseName, const std::vector<db::SharedKey>& keys);

}  // namespace company

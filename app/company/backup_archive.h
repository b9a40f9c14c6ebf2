#pragma once
// Packing a backup set into the folder's archive "ZavBackup.Zip".
#include <QString>
#include <QStringList>

namespace backupset {

// Packs exactly the named files of the folder into its archive. Entries of an earlier archive
// that these files do not replace are carried over, so packing never loses an earlier set.
// The archive is checked to hold every file whole before the packed loose files are deleted.
// Throws basekit::Error; the loose files and any earlier archive then stay as they were.
void packIntoArchive(const QString& folder, const QStringList& fileNames);

}  // namespace backupset

#pragma once
// Restoring company databases from a backup set and registering them again.
#include <QString>
#include "backup_set.h"
#include "clsDbServer.h"

namespace companyrestore {

struct Listing {
  backupset::IndexListing index;
  bool found = false;     // the folder holds index files (after unpacking its archive)
  QString unpackError;    // the archive's error text when unpacking it failed
};
// The backup sets of the folder; when it holds no index file its archive is unpacked into it
// once (files already there are kept).
Listing listBackupSets(const QString& folder);

// Throws db::DbError when the server cannot be asked.
bool databaseExists(const QString& name);
// The database the register names for the company number, or empty when it lists no such
// company. Throws db::DbError when the register cannot be read.
QString registeredDatabase(int companyNo);
// Creates the register database when the server lacks it. False when that failed: the
// failure was already logged and shown.
bool ensureRegister();

// Restores the company's dump from the folder over its database (the old database is
// replaced only once the new copy restored whole), names the database in its company row and
// replaces the register row of that company number with one built from the restored row, in
// one transaction. Returns the company number. Throws basekit::Error or db::DbError.
int restoreCompany(const QString& folder, const backupset::Entry& entry,
                   const clsDbServer::ProgressSink& progress = {});

}  // namespace companyrestore

#pragma once
// Restoring company databases from a backup set and registering them again, over their own
// company or in as a new one. A restore never moves another company: the register's row and
// the restored book name each other, or nothing is changed.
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
// Creates the register database when the server lacks it. False when that failed: the
// failure was already logged and shown.
bool ensureRegister();

// Where a set's company goes: over its own company (the number its database's name carries,
// that database) or in as a new company under a number and name chosen on the screen.
struct Target {
  int number = 0;
  QString databaseName;
  QString newName;  // the new company's name; empty over its own company
  bool asNew() const { return !newName.isEmpty(); }
};
Target ownCompany(const backupset::Entry& entry);
// The new company's database: the set's year and the new number ("Col_24_" and "012").
Target newCompany(const backupset::Entry& entry, int number, const QString& name);

// Why the set may not be restored over its own company, empty when it may: a set renamed by
// hand (its index file, its line and its number disagree), or a number the register or another
// database of the server gives to another book. Throws db::DbError when the server cannot be
// asked.
QString refusalOverOwn(const backupset::Entry& entry);
// Why the set may not come in as a new company under that number and name, empty when it may.
// Throws db::DbError.
QString refusalAsNew(int number, const QString& name);

// Restores the set's dump into a copy, checks that the copy holds the company the set names
// (over its own company) and gives its company row the target's number, database and name,
// puts it in place of the target's database and replaces the register's row of the number by
// one built from that row, committed together with the swap. Returns the number. Throws
// basekit::Error (a refusal, with its reason) or db::DbError.
int restoreCompany(const QString& folder, const backupset::Entry& entry, const Target& target,
                   const clsDbServer::ProgressSink& progress = {});

}  // namespace companyrestore

#pragma once
// Backing up company databases into a backup set: the companies of the register, the folder
// proposed and remembered, and the dump and index of one company.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include "backup_set.h"
#include "clsDbServer.h"

namespace companybackup {

// Whether the register database exists; throws db::DbError when the server cannot be asked.
bool registerExists();
// Every company of the register, hidden ones included, in the order the table returns them.
// Throws db::DbError.
QList<backupset::Entry> registerCompanies();

// The folder of the last completed backup, as stored; else the program folder's
// "Backup/<dd-mm-yy>/" for today.
QString proposedFolder(const QDate& today);
void rememberFolder(const QString& folder);

// Has the server dump the company's database into the folder, then writes its index file.
// The names of the two files, dump first. Throws basekit::Error or db::DbError; a database
// name that breaks the naming rule is refused before anything is written.
QStringList backupCompany(const QString& folder, const backupset::Entry& entry,
                          const clsDbServer::ProgressSink& progress = {});

}  // namespace companybackup

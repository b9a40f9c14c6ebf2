/*
 * Lists the companies a backup can cover, proposes its folder and writes the files of one company
 * into it. Entries from registerCompanies are what backupCompany takes, one per call.
 * proposedFolder and rememberFolder share one settings key, so a remembered folder is the next one
 * proposed.
 */
#include "company_backup.h"

#include <QDir>
#include "basekit_error.h"
#include "clsSettings.h"
#include "company_connection.h"
#include "company_versions.h"
#include "product.h"
#include "program_folder.h"

namespace companybackup {

namespace {

// Changing either text loses sight of the folder already stored under it.
const QString Section = QStringLiteral("BackupDetails");
const QString LastBackupKey = QStringLiteral("LastBackup");

}  // namespace

bool registerExists() { return clsDbServer::shared().DatabaseExists(company::RegisterDatabase); }

QList<backupset::Entry> registerCompanies() {
  const auto rows = clsDbServer::shared().OpenRecordset(QStringLiteral("SELECT c_No, c_Name, c_File FROM Company"),
                                                        company::connectionString(company::RegisterDatabase));
  QList<backupset::Entry> companies;
  // The file name is trimmed because backupCompany uses it as the database name and to form the
  // names of both files.
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
    companies.append({backupset::companyText(rows->Fields(QStringLiteral("c_No")).toInt(),
                                             rows->Fields(QStringLiteral("c_Name")).toText()),
                      rows->Fields(QStringLiteral("c_File")).toText().trimmed(), QString()});
  return companies;
}

QString proposedFolder(const QDate& today) {
  const QString stored = clsSettings::GetValue(product::name(), Section, LastBackupKey, QString());
  // A stored folder comes back unchanged, with whatever date its name carries. Only without one is
  // a name made: 5 March 2024 gives Backup/05-03-24/.
  if (!stored.trimmed().isEmpty()) return stored;
  return basekit::programFolder() + QStringLiteral("/Backup/") + today.toString(QStringLiteral("dd-MM-yy")) +
         QLatin1Char('/');
}

void rememberFolder(const QString& folder) {
  clsSettings::SaveValue(product::name(), Section, LastBackupKey, folder);
}

QStringList backupCompany(const QString& folder, const backupset::Entry& entry,
                          const clsDbServer::ProgressSink& progress) {
  // Checked first because the name goes both to the server and into file paths.
  if (!backupset::isCompanyDatabaseName(entry.databaseName))
    throw basekit::Error(QStringLiteral("Invalid database name: %1").arg(entry.databaseName));
  const QString dump = backupset::dumpFileName(entry.databaseName);
  clsDbServer::shared().BackupDatabase(entry.databaseName, QDir(folder).filePath(dump), progress);
  // Written after the dump: a failed dump throws before this line, so it gets no new index file.
  backupset::writeIndexFile(folder, entry);
  return {dump, backupset::indexFileName(entry.databaseName)};
}

}  // namespace companybackup

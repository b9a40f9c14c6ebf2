#pragma once
// The backup set of company databases in one folder: per database a dump "<database>.Zav"
// and a one-line index "<database>.Zai" naming its company, or the archive "ZavBackup.Zip"
// holding them. The index line is the company text ("005  Name"), a TAB, the database name
// and CR LF, in the system's 8-bit code page.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace backupset {

inline const QString ArchiveName = QStringLiteral("ZavBackup.Zip");

struct Entry {
  QString companyText;   // number in at least three digits, two blanks, name
  QString databaseName;  // the register's c_File
  QString indexFile;     // the index file the entry was read from, empty for one made otherwise
};

QString dumpFileName(const QString& databaseName);   // "<database>.Zav"
QString indexFileName(const QString& databaseName);  // "<database>.Zai"

// "005  Name": the number padded to three digits, never cut.
QString companyText(int companyNo, const QString& name);
QByteArray indexLine(const Entry& entry);
// Writes (replaces) the index file of the entry into folder; throws basekit::Error.
void writeIndexFile(const QString& folder, const Entry& entry);

// A company database name by the naming rule: "Col_", two digits, "_", three or more digits.
// Only such names are used to name files or databases read from a backup set.
bool isCompanyDatabaseName(const QString& name);

bool hasIndexFiles(const QString& folder);

struct IndexListing {
  QList<Entry> entries;   // in file-name order
  QStringList unreadable; // index files that are empty, unreadable or name no company database
};
// Reads the first line of every index file of the folder, split at its first TAB.
IndexListing readIndexFiles(const QString& folder);

}  // namespace backupset

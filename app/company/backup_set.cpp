/*
 * Names, writes and reads the small index files that tie a database dump to its company. indexLine
 * and readIndexFiles are two halves of one format, so a change to the separator, encoding or line
 * end must be made in both. Names read back must pass isCompanyDatabaseName before they become
 * entries.
 */
#include "backup_set.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include "basekit_error.h"

namespace backupset {

namespace {

const QString IndexPattern = QStringLiteral("*.Zai");

}  // namespace

QString dumpFileName(const QString& databaseName) { return databaseName + QStringLiteral(".Zav"); }

QString indexFileName(const QString& databaseName) { return databaseName + QStringLiteral(".Zai"); }

QString companyText(int companyNo, const QString& name) {
  // The name is filled in last, so a "%1" inside it stays as typed. Number 5 gives "005", 1234
  // stays whole.
  return QStringLiteral("%1  %2").arg(companyNo, 3, 10, QLatin1Char('0')).arg(name);
}

QByteArray indexLine(const Entry& entry) {
  return (entry.companyText + QLatin1Char('\t') + entry.databaseName).toLocal8Bit() + "\r\n";
}

void writeIndexFile(const QString& folder, const Entry& entry) {
  // QSaveFile replaces the old index only on commit, so a failed write leaves it as it was.
  QSaveFile file(QDir(folder).filePath(indexFileName(entry.databaseName)));
  const QByteArray line = indexLine(entry);
  if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size() || !file.commit())
    throw basekit::Error(QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
}

bool isCompanyDatabaseName(const QString& name) {
  static const QRegularExpression rule(QStringLiteral("^col_[0-9]{2}_[0-9]{3,}$"),
                                       QRegularExpression::CaseInsensitiveOption);
  return rule.match(name).hasMatch();
}

bool hasIndexFiles(const QString& folder) {
  return !QDir(folder).entryList({IndexPattern}, QDir::Files).isEmpty();
}

IndexListing readIndexFiles(const QString& folder) {
  IndexListing listing;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({IndexPattern}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    QString line;
    if (file.open(QIODevice::ReadOnly)) line = QString::fromLocal8Bit(file.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const int tab = line.indexOf(QLatin1Char('\t'));
    // Without a TAB the whole line is taken as the database name and the company text stays empty.
    // A file that cannot be opened gives an empty name, which lands it in unreadable.
    const Entry entry{tab < 0 ? QString() : line.left(tab), line.mid(tab + 1), name};
    if (isCompanyDatabaseName(entry.databaseName))
      listing.entries.append(entry);
    else
      listing.unreadable.append(name);
  }
  return listing;
}

}  // namespace backupset

#include "backup_archive.h"

#include <zip.h>
#include <map>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "backup_set.h"
#include "basekit_error.h"
#include "clsZipReader.h"
#include "clsZipWriter.h"

namespace backupset {

namespace {

using ExpectedEntries = std::map<QString, qint64>;  // entry name -> size

// The archive opens consistently and holds each expected entry at its full size.
void checkArchive(const QString& path, const ExpectedEntries& expected) {
  int code = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
      zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code), &zip_discard);
  if (!archive) throw basekit::Error(QStringLiteral("The archive %1 cannot be read back..").arg(path));
  for (const auto& [name, size] : expected) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive.get(), name.toUtf8().constData(), ZIP_FL_ENC_UTF_8, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || static_cast<qint64>(stat.size) != size)
      throw basekit::Error(QStringLiteral("The archive %1 does not hold %2 whole..").arg(path, name));
  }
}

}  // namespace

void packIntoArchive(const QString& folder, const QStringList& fileNames) {
  const QDir dir(folder);
  const QString archivePath = dir.filePath(ArchiveName);
  // Written beside the archive and put in its place only once checked.
  const QString newPath = archivePath + QStringLiteral(".new");
  clsZipWriter writer;
  writer.setZipFile(newPath);
  writer.setStoreFolders(false);
  ExpectedEntries expected;

  // The earlier archive's entries, less those this set replaces, go into the new one.
  QTemporaryDir earlier(dir.filePath(QStringLiteral(".ZavPack-XXXXXX")));
  if (QFileInfo::exists(archivePath)) {
    if (!earlier.isValid()) throw basekit::Error(QStringLiteral("Cannot create a work folder in %1..").arg(folder));
    clsZipReader reader;
    reader.setZipFile(archivePath);
    reader.setTargetFolder(earlier.path());
    reader.setOverwrite(true);
    if (reader.Unzip(QString(), QString()) != 0) throw basekit::Error(reader.ErrorText());
    const QDir kept(earlier.path());
    for (const QString& name : fileNames) QFile::remove(kept.filePath(name));
    for (const QFileInfo& file : kept.entryInfoList(QDir::Files | QDir::Hidden)) {
      expected[file.fileName()] = file.size();
      writer.AddFiles(file.absoluteFilePath(), QString());
    }
  }
  for (const QString& name : fileNames) {
    const QFileInfo file(dir.filePath(name));
    if (!file.isFile()) throw basekit::Error(QStringLiteral("Backup file not found: %1").arg(file.filePath()));
    expected[name] = file.size();
    writer.AddFiles(file.absoluteFilePath(), QString());
  }
  try {
    if (writer.Zip() != 0) throw basekit::Error(writer.ErrorText());
    checkArchive(newPath, expected);
  } catch (...) {
    QFile::remove(newPath);
    throw;
  }
  // From here the checked archive is kept whatever happens, under one name or the other.
  if ((QFileInfo::exists(archivePath) && !QFile::remove(archivePath)) || !QFile::rename(newPath, archivePath))
    throw basekit::Error(QStringLiteral("Cannot put %1 in place of %2..").arg(newPath, archivePath));
  for (const QString& name : fileNames) QFile::remove(dir.filePath(name));
}

}  // namespace backupset

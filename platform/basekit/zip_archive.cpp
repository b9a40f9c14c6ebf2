// clsZipWriter and clsZipReader on libzip.
#include <zip.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include "clsZipReader.h"
#include "clsZipWriter.h"
#include "wildcard.h"

namespace {

// The codes that Zip and Unzip return. Any value but Done comes with a text in errorText_.
enum ZipResult { Done = 0, CannotOpen = 1, CannotAdd = 2, CannotWrite = 3, Refused = 4 };

QString libzipError(zip_t* archive) { return QString::fromLocal8Bit(zip_strerror(archive)); }

// For a failed zip_open, which yields a bare code and no archive to ask. The text belongs to
// `error`, so it is copied into a QString before zip_error_fini releases it.
QString libzipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

// The folder part of a file pattern: "C:\data\*.txt" gives "C:/data", "*.txt" gives "." and
// "/a.txt" gives "/".
QString folderOf(const QString& pattern) {
  const QString path = QString(pattern).replace(QLatin1Char('\\'), QLatin1Char('/'));
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
}

QString nameOf(const QString& pattern) {
  const QString path = QString(pattern).replace(QLatin1Char('\\'), QLatin1Char('/'));
  // Without a slash lastIndexOf answers -1, so mid(0) returns the whole pattern.
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// An entry name that stays inside the target: relative, no "..", no drive or root.
bool safeEntryName(const QString& name) {
  // Backslashes are turned first, so "..\a.txt" is split into parts like "../a.txt" is.
  const QString path = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')))
    return false;
  // Whole parts are compared: "a..b.txt" passes, while "a/../b.txt" is refused although it would
  // end up inside the target.
  for (const QString& part : path.split(QLatin1Char('/')))
    if (part == QLatin1String("..")) return false;
  return true;
}

}  // namespace

// Only notes the pair. The folder is listed when Zip runs, so the files present at that moment
// count, not those present now.
void clsZipWriter::AddFiles(const QString& pattern, const QString& exclude) {
  queued_.append({pattern, exclude});
}

// Builds the archive in a ".part" file beside the target and swaps it in at the end, so a failure
// while adding or closing leaves the former archive in place. The queue is not cleared, so a
// second call packs the same patterns again.
int clsZipWriter::Zip() {
  errorText_.clear();
  const QString target = QFileInfo(zipFile_).absoluteFilePath();
  const QString temporary = target + QStringLiteral(".part");
  // A leftover of an interrupted run goes first, because the exists test after zip_close takes a
  // file found there as this run's output.
  QFile::remove(temporary);

  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    errorText_ = QStringLiteral("Cannot create %1: %2").arg(zipFile_, libzipError(code));
    return CannotOpen;
  }
  for (const Queued& queued : std::as_const(queued_)) {
    const QString folder = folderOf(queued.pattern);
    const QString name = nameOf(queued.pattern);
    // Lists this one folder, not its subfolders, so entries of a pattern are added in name order.
    const auto files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
      // The archive never holds the file it replaces, nor its own temporary file.
      if (file.absoluteFilePath() == target || file.absoluteFilePath() == temporary) continue;
      if (!basekit::wildcardMatch(name, file.fileName())) continue;
      // Only the name part of the exclude pattern counts; a folder written in it is ignored.
      if (!queued.exclude.isEmpty() && basekit::wildcardMatch(nameOf(queued.exclude), file.fileName()))
        continue;
      const QString entry = storeFolders_ ? QDir(folder).dirName() + QLatin1Char('/') + file.fileName()
                                          : file.fileName();
      // libzip reads the contents during zip_close, not here, so the files must stay in place
      // until then and a read error surfaces as CannotWrite.
      zip_source_t* source = zip_source_file(archive, QFile::encodeName(file.absoluteFilePath()).constData(), 0, -1);
      // With ZIP_FL_OVERWRITE a name that is already in the archive is replaced: if two patterns
      // yield "a.txt", the later one wins.
      if (!source || zip_file_add(archive, entry.toUtf8().constData(), source,
                                  ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        // The archive takes over the source only when zip_file_add succeeds; after a failure it is
        // still ours to free. The error text is then fetched before zip_discard destroys the
        // archive that holds it.
        if (source) zip_source_free(source);
        errorText_ = QStringLiteral("Cannot add %1: %2").arg(file.filePath(), libzipError(archive));
        zip_discard(archive);
        QFile::remove(temporary);
        return CannotAdd;
      }
    }
  }
  // A failed zip_close leaves the archive open, so it still has to be discarded.
  if (zip_close(archive) != 0) {
    errorText_ = QStringLiteral("Cannot write %1: %2").arg(zipFile_, libzipError(archive));
    zip_discard(archive);
    QFile::remove(temporary);
    return CannotWrite;
  }
  if (!QFile::exists(temporary)) {
    // libzip writes nothing for an archive without entries: an empty archive is still one.
    QFile empty(temporary);
    // Four bytes are given; the language sets the other 18 to zero.
    static const char EmptyZip[22] = {'P', 'K', 5, 6};
    if (!empty.open(QIODevice::WriteOnly) || empty.write(EmptyZip, sizeof EmptyZip) != sizeof EmptyZip) {
      errorText_ = QStringLiteral("Cannot write %1: %2").arg(zipFile_, empty.errorString());
      return CannotWrite;
    }
  }
  // QFile::rename does not replace an existing file, so the old archive has to go first.
  QFile::remove(target);
  if (!QFile::rename(temporary, target)) {
    errorText_ = QStringLiteral("Cannot replace %1").arg(zipFile_);
    QFile::remove(temporary);
    return CannotWrite;
  }
  return Done;
}

// Unpacks in archive order. The patterns are matched against the file name without its folders,
// and an empty pattern filters nothing. The first file that cannot be written ends the run, and
// files unpacked before it stay.
int clsZipReader::Unzip(const QString& include, const QString& exclude) {
  errorText_.clear();
  int code = 0;
  // The deleter closes the archive without writing on every return path.
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
      zip_open(QFile::encodeName(zipFile_).constData(), ZIP_RDONLY, &code), &zip_discard);
  if (!archive) {
    errorText_ = QStringLiteral("Cannot open %1: %2").arg(zipFile_, libzipError(code));
    return CannotOpen;
  }
  const QDir target(targetFolder_);
  if (!target.exists() && !QDir().mkpath(targetFolder_)) {
    errorText_ = QStringLiteral("Cannot create folder %1").arg(targetFolder_);
    return CannotWrite;
  }
  QStringList refused;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    // With ZIP_FL_ENC_GUESS libzip detects the stored encoding and returns the name as UTF-8. A
    // null name becomes an empty string, which safeEntryName refuses.
    const QString name = QString::fromUtf8(zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS));
    if (!safeEntryName(name)) {
      // A refused name does not stop the others; it is reported after the loop.
      refused << name;
      continue;
    }
    const QString fileName = name.section(QLatin1Char('/'), -1);
    // Tested before the patterns, because "a/b/" has an empty file name. Folders are therefore
    // created whatever the patterns say.
    if (name.endsWith(QLatin1Char('/'))) {  // a folder entry
      target.mkpath(name);
      continue;
    }
    if (!include.isEmpty() && !basekit::wildcardMatch(include, fileName)) continue;
    if (!exclude.isEmpty() && basekit::wildcardMatch(exclude, fileName)) continue;
    const QString path = target.filePath(name);
    if (QFileInfo::exists(path) && !overwrite_) continue;
    // An archive need not hold folder entries, so the parent folder is made for each file.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
      errorText_ = QStringLiteral("Cannot create folder for %1").arg(path);
      return CannotWrite;
    }
    // Declared after `archive` and so destroyed before it: the entry is closed while its archive
    // is still open.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0), &zip_fclose);
    // QSaveFile replaces the file at commit only, so a return before that leaves an existing file
    // as it was.
    QSaveFile out(path);
    if (!entry || !out.open(QIODevice::WriteOnly)) {
      errorText_ = QStringLiteral("Cannot unpack %1: %2")
                       .arg(name, entry ? out.errorString() : libzipError(archive.get()));
      return CannotWrite;
    }
    char buffer[65536];
    zip_int64_t read = 0;
    while ((read = zip_fread(entry.get(), buffer, sizeof buffer)) > 0) out.write(buffer, read);
    // A read error skips the commit. Failed writes are not checked in the loop because commit
    // fails after any of them.
    if (read < 0 || !out.commit()) {
      errorText_ = QStringLiteral("Cannot unpack %1: %2").arg(name, read < 0 ? libzipError(archive.get()) : out.errorString());
      return CannotWrite;
    }
  }
  if (!refused.isEmpty()) {
    errorText_ = QStringLiteral("Entries outside the target folder were not unpacked: %1").arg(refused.join(QStringLiteral(", ")));
    return Refused;
  }
  return Done;
}

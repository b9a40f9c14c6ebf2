// clsUtility's file helpers. Paths use '/'; a '\' typed by a caller is read as '/'.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "clsUtility.h"
#include "wildcard.h"

bool clsUtility::MakeFolder(const QString& path) {
  if (path.trimmed().isEmpty()) return false;
  const QString folder = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
  QDir().mkpath(folder);
  return QFileInfo(folder).isDir();
}

QString clsUtility::WithBackslash(const QString& path) {
  // An empty path stays empty: it must never turn into the root folder.
  if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
    return path;
  return path + QLatin1Char('/');
}

bool clsUtility::FileExists(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isFile();
}

bool clsUtility::DeleteFiles(const QString& pathOrPattern) {
  const QString path = QString(pathOrPattern).replace(QLatin1Char('\\'), QLatin1Char('/'));
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return false;  // no folder: never the current one by accident
  const QString folder = slash == 0 ? QStringLiteral("/") : path.left(slash);
  const QString name = path.mid(slash + 1);
  if (name.isEmpty() || basekit::hasWildcards(folder)) return false;

  if (!basekit::hasWildcards(name)) {
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink()) return true;
    return !file.isDir() && QFile::remove(path);
  }
  bool allGone = true;
  const QDir dir(folder);
  const auto entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& entry : entries)
    if (basekit::wildcardMatch(name, entry.fileName()) && !QFile::remove(entry.filePath()))
      allGone = false;
  return allGone;
}

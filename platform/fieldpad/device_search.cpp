/*
 * Looks for the device folder. A folder named in the environment wins outright; otherwise the
 * direct subfolders of the mount roots are tested for the status file.
 */
#include "device_search.h"
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <pwd.h>
#include <unistd.h>

namespace fieldpad {
namespace {

QString userName() {
  const passwd* entry = getpwuid(getuid());
  return entry ? QString::fromLocal8Bit(entry->pw_name) : qEnvironmentVariable("USER");
}

}  // namespace

QStringList systemMountRoots() {
  const QString user = userName();
  QStringList roots;
  if (!user.isEmpty()) roots << "/media/" + user << "/run/media/" + user;
  roots << "/media" << "/mnt";
  return roots;
}

QString findDeviceFolder(const QStringList& mountRoots) {
  const QString named = qEnvironmentVariable("ZAVCOL_FIELDPAD");
  // The named folder is returned without testing that it exists or holds the status file.
  if (!named.isEmpty()) return QDir::cleanPath(named);
  // Keyed by canonical path, so one folder reached through two roots counts once.
  QSet<QString> candidates;
  for (const QString& root : mountRoots) {
    const auto folders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders)
      if (QFileInfo(QDir(folder.filePath()).filePath(StatusFileName)).isFile())
        candidates.insert(folder.canonicalFilePath());
  }
  return candidates.size() == 1 ? *candidates.begin() : QString();
}

}  // namespace fieldpad

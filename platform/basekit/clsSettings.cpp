// Settings in an INI file under the user scope ("ZavCol"), or $ZAVCOL_HOME/settings.ini.
// Application, section and key are percent-encoded path levels, so any text (backslashes,
// slashes, blanks, case) round-trips and names differing only in case stay apart.
// The file names the database server and its user, so only its owner may read it: the file is
// 0600 after every write and a folder made for it is 0700.
#include "clsSettings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

namespace {

std::unique_ptr<QSettings> openStore() {
  const QString home = qEnvironmentVariable("ZAVCOL_HOME");
  if (!home.isEmpty())
    return std::make_unique<QSettings>(QDir(home).filePath(QStringLiteral("settings.ini")),
                                       QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("ZavCol"), QStringLiteral("ZavCol"));
}

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// Makes the missing folders of the path, each readable by its owner only.
bool makeOwnerOnlyFolder(const QString& folder) {
  if (QFileInfo(folder).isDir()) return true;
  const QString parent = QFileInfo(folder).absolutePath();
  if (parent == folder || !makeOwnerOnlyFolder(parent)) return false;
  const QByteArray path = QFile::encodeName(folder);
  if (mkdir(path.constData(), 0700) == 0) return chmod(path.constData(), 0700) == 0;  // whatever the umask
  return QFileInfo(folder).isDir();  // made meanwhile by another
}

// The file exists before the store first writes it, so it is never readable by others, not
// even for a moment; the store's rewrites keep its permissions.
void prepareOwnerOnlyFile(const QString& fileName) {
  if (!makeOwnerOnlyFolder(QFileInfo(fileName).absolutePath())) return;
  const int fd = open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) close(fd);
}

QString encoded(const QString& name) {
  // Everything but ASCII letters and digits is encoded, '-', '.', '_' and '~' included.
  return QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArray(), "-._~"));
}

QString pathOf(const QString& application, const QString& section, const QString& key) {
  return encoded(application) + QLatin1Char('/') + encoded(section) + QLatin1Char('/') +
         encoded(key);
}

QString asText(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("True")
                                                               : QStringLiteral("False");
  return value.toString();
}

}  // namespace

QString clsSettings::GetValue(const QString& application, const QString& section,
                              const QString& key, const QVariant& defaultValue) {
  const auto store = openStore();
  const QVariant stored = store->value(pathOf(application, section, key));
  return stored.isValid() ? stored.toString() : asText(defaultValue);
}

bool clsSettings::SaveValue(const QString& application, const QString& section,
                            const QString& key, const QVariant& value) {
  const auto store = openStore();
  prepareOwnerOnlyFile(store->fileName());
  store->setValue(pathOf(application, section, key), asText(value));
  store->sync();
  // A file written by an earlier version, or by hand, is closed up too.
  const bool closed = !QFile::exists(store->fileName()) ||
                      QFile::setPermissions(store->fileName(), OwnerOnly);
  return store->status() == QSettings::NoError && closed;
}

bool clsSettings::DeleteValue(const QString& application, const QString& section, const QString& key) {
  const auto store = openStore();
  const QString path = pathOf(application, section, key);
  if (!store->contains(path)) return true;
  store->remove(path);
  store->sync();
  return store->status() == QSettings::NoError;
}

bool clsSettings::SaveValue(const QString& application, const QString& section,
                            const QString& key, const QVariant& value, bool& ok) {
  ok = SaveValue(application, section, key, value);
  return ok;
}

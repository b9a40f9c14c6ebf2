// Settings in an INI file under the user scope ("ZavCol"), or $ZAVCOL_HOME/settings.ini.
// Application, section and key are percent-encoded path levels, so any text (backslashes,
// slashes, blanks, case) round-trips and names differing only in case stay apart.
#include "clsSettings.h"
#include <QDir>
#include <QSettings>
#include <QUrl>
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
  store->setValue(pathOf(application, section, key), asText(value));
  store->sync();
  return store->status() == QSettings::NoError;
}

bool clsSettings::SaveValue(const QString& application, const QString& section,
                            const QString& key, const QVariant& value, bool& ok) {
  ok = SaveValue(application, section, key, value);
  return ok;
}

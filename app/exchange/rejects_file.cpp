#include "rejects_file.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include "device_lines.h"
#include "durable_file.h"
#include "program_folder.h"

namespace exchange {

QString machineRejectsFile(const QString& machine) {
  return basekit::programFolder() + u'/' + machine + QStringLiteral("/Rejects/") +
         QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".TXT");
}

QByteArray readWhole(const QString& path, QString& error) {
  QFile file(path);
  if (!file.exists()) return QByteArray();
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return QByteArray();
  }
  return file.readAll();
}

QString appendRejects(const QString& path, const QList<QByteArray>& lines) {
  QString error;
  const QByteArray earlier = readWhole(path, error);
  if (!error.isEmpty()) return error;
  QHash<QByteArray, int> held;
  for (const QByteArrayView line : fieldpad::deviceLines(earlier)) ++held[line.toByteArray()];
  QByteArray added;
  for (const QByteArray& line : lines) {
    int& copies = held[line];
    if (copies > 0)
      --copies;
    else
      added += line + QByteArrayLiteral("\r\n");
  }
  if (added.isEmpty()) return QString();
  if (!QDir().mkpath(QFileInfo(path).path()) || !fieldpad::writeFileDurably(path, earlier + added))
    return QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(path));
  return QString();
}

}  // namespace exchange

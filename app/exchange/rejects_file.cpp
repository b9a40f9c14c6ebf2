#include "rejects_file.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include "device_lines.h"
#include "durable_file.h"
#include "program_folder.h"
#include "windows1252.h"

namespace exchange {

namespace {

const char Separator = '\t';

QByteArray encoded(const QString& reason, RejectsText text) {
  QString oneLine = reason;
  for (QChar& c : oneLine)
    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  return text == RejectsText::Windows1252 ? basekit::toWindows1252(oneLine) : oneLine.toUtf8();
}

QString decoded(QByteArrayView reason, RejectsText text) {
  return text == RejectsText::Windows1252 ? basekit::fromWindows1252(reason) : QString::fromUtf8(reason);
}

// The record of a line of the file: what comes before its last TAB, or all of it.
QByteArrayView recordOf(QByteArrayView line) {
  const qsizetype tab = line.lastIndexOf(Separator);
  return tab < 0 ? line : line.first(tab);
}

// The file's bytes ended so that what follows starts a line of its own.
QByteArray endedLines(QByteArray bytes) {
  if (bytes.endsWith('\r')) return bytes + '\n';
  if (!bytes.isEmpty() && !bytes.endsWith('\n')) return bytes + "\r\n";
  return bytes;
}

}  // namespace

QString machineRejectsFile(const QString& machine, QDate day) {
  return basekit::programFolder() + u'/' + machine + QStringLiteral("/Rejects/") +
         (day.isValid() ? day : QDate::currentDate()).toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".TXT");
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

QList<SetAsideLine> readRejects(const QByteArray& bytes, RejectsText text) {
  QList<SetAsideLine> lines;
  for (const QByteArrayView line : fieldpad::deviceLines(bytes)) {
    const QByteArrayView record = recordOf(line);
    const QByteArrayView reason = record.size() < line.size() ? line.sliced(record.size() + 1) : QByteArrayView();
    lines.append({record.toByteArray(), decoded(reason, text)});
  }
  return lines;
}

QString appendRejects(const QString& path, const QList<SetAsideLine>& lines, RejectsText text) {
  QString error;
  const QByteArray earlier = readWhole(path, error);
  if (!error.isEmpty()) return error;
  QHash<QByteArray, int> held;
  for (const QByteArrayView line : fieldpad::deviceLines(earlier)) ++held[recordOf(line).toByteArray()];
  QByteArray added;
  for (const SetAsideLine& line : lines) {
    int& copies = held[line.record];
    if (copies > 0)
      --copies;
    else
      added += line.record + Separator + encoded(line.reason, text) + QByteArrayLiteral("\r\n");
  }
  if (added.isEmpty()) return QString();
  if (!QDir().mkpath(QFileInfo(path).path()) || !fieldpad::writeFileDurably(path, endedLines(earlier) + added))
    return QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(path));
  return QString();
}

}  // namespace exchange

#include "rejects_file.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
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

// The lines of a rejects file, whatever ends them: CR LF, a lone LF or a lone CR (a file saved
// by an editor, a record appended by another program); a last line without an ending counts.
QList<QByteArrayView> rejectsLines(QByteArrayView bytes) {
  QList<QByteArrayView> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.append(bytes.sliced(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.append(bytes.sliced(start));
  return lines;
}

// A record as one line of the file: a line end inside it (a device line may hold a lone LF)
// would split it when read back.
QByteArray oneLine(QByteArray record) {
  for (char& c : record)
    if (c == '\r' || c == '\n') c = ' ';
  return record;
}

// What names a record among the road's files: a collection kept with the line of the file it
// came from is that line (the same line loaded under another date), else its import key (its
// text around it names where it was read); any other record is its bytes.
QByteArray identityOf(QByteArrayView record) {
  if (!record.startsWith('{')) return record.toByteArray();
  const QJsonObject object = QJsonDocument::fromJson(record.toByteArray()).object();
  if (const QString line = object.value(QStringLiteral("line")).toString(); !line.isEmpty())
    return QByteArrayLiteral("line ") + line.toUtf8();
  const QJsonObject key = object.value(QStringLiteral("key")).toObject();
  if (key.isEmpty()) return record.toByteArray();
  return QByteArrayLiteral("key ") + QJsonDocument(key).toJson(QJsonDocument::Compact);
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
  for (const QByteArrayView line : rejectsLines(bytes)) {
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
  // A record is held once in the road's folder, whichever day's file holds it: the same line
  // read again on another day (a file loaded twice, a machine not erased) is one set-aside line.
  QHash<QByteArray, int> held;
  for (const QByteArrayView line : rejectsLines(earlier)) ++held[identityOf(recordOf(line))];
  const QFileInfo file(path);
  for (const QFileInfo& other : QDir(file.path()).entryInfoList({QStringLiteral("*.TXT")}, QDir::Files)) {
    if (other.fileName() == file.fileName()) continue;
    const QByteArray bytes = readWhole(other.filePath(), error);
    if (!error.isEmpty()) return error;
    for (const QByteArrayView line : rejectsLines(bytes)) ++held[identityOf(recordOf(line))];
  }
  QByteArray added;
  for (const SetAsideLine& line : lines) {
    const QByteArray record = oneLine(line.record);
    int& copies = held[identityOf(record)];
    if (copies > 0)
      --copies;
    else
      added += record + Separator + encoded(line.reason, text) + QByteArrayLiteral("\r\n");
  }
  if (added.isEmpty()) return QString();
  if (!QDir().mkpath(QFileInfo(path).path()) || !fieldpad::writeFileDurably(path, endedLines(earlier) + added))
    return QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(path));
  return QString();
}

}  // namespace exchange

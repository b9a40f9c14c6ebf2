#include "day_file_rejects.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include "AgentsyncError.h"
#include "DayTransactionFile.h"
#include "colReceipts.h"
#include "device_lines.h"
#include "durable_file.h"
#include "frmMain.h"

namespace exchange {

namespace {

const QByteArray Crlf = QByteArrayLiteral("\r\n");

// Why the line cannot be read as a receipt; "" when it can.
QString unreadable(const QString& name, QByteArrayView line, int number) {
  agentsync::colReceipts scratch;
  try {
    agentsync::DayTransactionFile::read(name, line.toByteArray() + Crlf, scratch);
  } catch (const agentsync::AgentsyncError& error) {
    const QString text = QString::fromStdString(error.what());
    const qsizetype reason = text.indexOf(QStringLiteral(": "));
    return QStringLiteral("Line %1 of %2: %3").arg(number).arg(name, reason < 0 ? text : text.mid(reason + 2));
  }
  return QString();
}

QByteArray readAll(const QString& path, QString& error) {
  QFile file(path);
  if (!file.exists()) return QByteArray();
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return QByteArray();
  }
  return file.readAll();
}

SetAsideLines rejectsOf(const QString& dayFile) {
  SetAsideLines result;
  result.rejectsFile = agentsync::frmMain::workFolderPath() + QStringLiteral("/Rejects/") + QFileInfo(dayFile).fileName();
  return result;
}

// Appends the lines, each ended by CR LF, to the rejects file, leaving out as many copies of a
// line as the file holds already: a line set aside again by a later run is there once, while
// two equal lines of one pull are both kept. Sets `error` when the file cannot be read or written.
void appendToRejects(SetAsideLines& result, const QList<QByteArrayView>& lines) {
  const QByteArray earlier = readAll(result.rejectsFile, result.error);
  if (!result.error.isEmpty()) return;
  QHash<QByteArray, int> held;
  for (const QByteArrayView line : fieldpad::deviceLines(earlier)) ++held[line.toByteArray()];
  QByteArray added;
  for (const QByteArrayView line : lines) {
    int& copies = held[line.toByteArray()];
    if (copies > 0)
      --copies;
    else
      added += line.toByteArray() + Crlf;
  }
  if (added.isEmpty()) return;
  if (!QDir().mkpath(QFileInfo(result.rejectsFile).path()) ||
      !fieldpad::writeFileDurably(result.rejectsFile, earlier + added))
    result.error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(result.rejectsFile));
}

}  // namespace

SetAsideLines setAsideUnreadableLines(const QString& dayFile) {
  SetAsideLines result = rejectsOf(dayFile);
  const QString name = QFileInfo(dayFile).fileName();
  const QByteArray bytes = readAll(dayFile, result.error);
  if (!result.error.isEmpty()) return result;
  QByteArray kept;
  QList<QByteArrayView> rejected;
  int number = 0;
  for (const QByteArrayView line : fieldpad::deviceLines(bytes)) {
    const QString why = unreadable(name, line, ++number);
    if (why.isEmpty()) {
      kept += line.toByteArray() + Crlf;
    } else {
      rejected << line;
      result.lines << why;
    }
  }
  if (result.lines.isEmpty()) return result;
  // The rejects first: a cut between the two writes leaves a line in both, never in neither.
  appendToRejects(result, rejected);
  if (result.error.isEmpty() && (kept.isEmpty() ? !QFile::remove(dayFile) : !fieldpad::writeFileDurably(dayFile, kept)))
    result.error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(dayFile));
  return result;
}

SetAsideLines setAsideRefusedLines(const QString& dayFile, const QList<int>& lineNumbers) {
  SetAsideLines result = rejectsOf(dayFile);
  if (lineNumbers.isEmpty()) return result;
  const QByteArray bytes = readAll(dayFile, result.error);
  if (!result.error.isEmpty()) return result;
  const QList<QByteArrayView> lines = fieldpad::deviceLines(bytes);
  QList<QByteArrayView> refused;
  for (const int number : lineNumbers) {
    if (number < 1 || number > lines.size()) {
      result.error = QStringLiteral("%1 has no line %2").arg(QDir::toNativeSeparators(dayFile)).arg(number);
      return result;
    }
    refused << lines[number - 1];
  }
  appendToRejects(result, refused);
  return result;
}

}  // namespace exchange

#include "day_file_rejects.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

}  // namespace

SetAsideLines setAsideUnreadableLines(const QString& dayFile) {
  SetAsideLines result;
  const QString name = QFileInfo(dayFile).fileName();
  const QString rejectsFolder = agentsync::frmMain::workFolderPath() + QStringLiteral("/Rejects");
  result.rejectsFile = rejectsFolder + u'/' + name;
  const QByteArray bytes = readAll(dayFile, result.error);
  if (!result.error.isEmpty()) return result;
  QByteArray kept;
  QByteArray rejected;
  int number = 0;
  for (const QByteArrayView line : fieldpad::deviceLines(bytes)) {
    const QString why = unreadable(name, line, ++number);
    (why.isEmpty() ? kept : rejected) += line.toByteArray() + Crlf;
    if (!why.isEmpty()) result.lines << why;
  }
  if (result.lines.isEmpty()) return result;
  QByteArray earlier = readAll(result.rejectsFile, result.error);
  if (!result.error.isEmpty()) return result;
  // The rejects first: a cut between the two writes leaves a line in both, never in neither.
  if (!QDir().mkpath(rejectsFolder) || !fieldpad::writeFileDurably(result.rejectsFile, earlier + rejected))
    result.error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(result.rejectsFile));
  else if (kept.isEmpty() ? !QFile::remove(dayFile) : !fieldpad::writeFileDurably(dayFile, kept))
    result.error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(dayFile));
  return result;
}

}  // namespace exchange

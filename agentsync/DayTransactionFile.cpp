/*
 * Finds day files by name and turns their lines into receipts. dayOf reads the date from a name,
 * dayFiles sorts by it and choose picks from that list; none of them opens a file. read works on
 * bytes the caller has already loaded and hands the fields to colReceipts::Add, which does the
 * converting.
 */
#include "DayTransactionFile.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <QRegularExpression>
#include "AgentsyncError.h"
#include "colReceipts.h"
#include "device_lines.h"
#include "windows1252.h"

namespace agentsync {
namespace {

// read indexes f[0] to f[16], so its size check must not ask for fewer.
constexpr int FieldsNeeded = 17;

// Codes are compared exactly; one that matches none gives 0 for its own line.
short statusCode(const QString& code) { return code == "Y" ? y : c; }

short payModeCode(const QString& code) {
  if (code == "CQ") return CQ;
  if (code == "DD") return DD;
  if (code == "CD") return CD;
  return CH;
}

// The day a day file is named after; invalid for any other name.
QDate dayOf(const QString& path) {
  static const QRegularExpression dayName(R"(^(\d{8})\.txt$)", QRegularExpression::CaseInsensitiveOption);
  const auto match = dayName.match(QFileInfo(path).fileName());
  // An impossible day such as 31022024.txt passes the pattern but gives an invalid date, so
  // dayFiles leaves it out.
  return match.hasMatch() ? QDate::fromString(match.captured(1), "ddMMyyyy") : QDate();
}

}  // namespace

QString DayTransactionFile::nameFor(QDate day) { return day.toString("ddMMyyyy") + ".TXT"; }

QString DayTransactionFile::choose(const QString& workFolder, QDate today) {
  const QStringList files = dayFiles(workFolder);
  for (const QString& path : files)
    if (dayOf(path) == today) return path;
  return files.value(0);
}

QStringList DayTransactionFile::dayFiles(const QString& workFolder) {
  QList<std::pair<QDate, QString>> found;
  for (const QString& name : QDir(workFolder).entryList(QDir::Files, QDir::Name)) {
    const QDate day = dayOf(name);
    if (day.isValid()) found.append({day, QDir(workFolder).filePath(name)});
  }
  // Names sort by day of month first: 01032024 stands before 15022024 until the dates are
  // compared.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList paths;
  for (const auto& file : found) paths << file.second;
  return paths;
}

void DayTransactionFile::read(const QString& fileName, const QByteArray& bytes, colReceipts& receipts,
                              DayFileLines* lines) {
  int number = 0;
  for (const QByteArrayView line : fieldpad::deviceLines(bytes)) {
    ++number;
    // An empty line is given no fields, since splitting an empty text would give one; its reason
    // then reads "0 fields, 17 needed".
    const QStringList f = line.isEmpty() ? QStringList() : basekit::fromWindows1252(line).split(u',');
    try {
      if (f.size() < FieldsNeeded)
        throw AgentsyncError(QString("%1 fields, %2 needed").arg(f.size()).arg(FieldsNeeded));
      receipts.Add(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], statusCode(f[10]),
                   payModeCode(f[11]), f[12], f[13], f[14], f[15], f[16]);
      // Reached only when Add did not throw, so receiptLines keeps step with the receipts added by
      // this call.
      if (lines) lines->receiptLines.push_back(number);
    } catch (const AgentsyncError& e) {
      if (lines) {
        lines->unreadable.push_back({number, QString::fromStdString(e.what())});
        continue;
      }
      throw AgentsyncError(QString("Line %1 of %2: %3").arg(number).arg(fileName, QString::fromStdString(e.what())));
    }
  }
}

}  // namespace agentsync

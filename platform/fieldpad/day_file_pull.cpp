#include "day_file_pull.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include "device_lines.h"
#include "durable_file.h"

namespace fieldpad {
namespace {

const QString TakenSuffix = ".taken";

QStringList dayFilesIn(const QDir& out) {
  QStringList names;
  for (const QString& name : out.entryList(QDir::Files, QDir::Name)) {
    const QString day = name.endsWith(TakenSuffix) ? name.chopped(TakenSuffix.size()) : name;
    if (day.endsWith(".TXT", Qt::CaseInsensitive)) names << name;
  }
  return names;
}

// The work folder's file of that name, found whatever its letter case.
QString workFileFor(const QDir& work, const QString& dayName) {
  for (const QString& name : work.entryList(QDir::Files))
    if (name.compare(dayName, Qt::CaseInsensitive) == 0) return work.filePath(name);
  return work.filePath(dayName);
}

bool mergeInto(const QString& workFile, const QByteArray& deviceBytes) {
  QFile existing(workFile);
  if (!existing.exists()) return writeFileDurably(workFile, deviceBytes);
  if (!existing.open(QIODevice::ReadOnly)) return false;
  const QByteArray held = existing.readAll();
  existing.close();

  QSet<QByteArrayView> lines;
  const auto heldLines = deviceLines(held);
  lines.reserve(heldLines.size());
  for (const QByteArrayView line : heldLines) lines.insert(line);
  QByteArray added;
  // The held text ends in CR LF before anything is added: a lone CR left by a pull cut between
  // the device's CR and LF would otherwise pair with an LF that starts the device's next file,
  // and the held lines would no longer be the lines the device wrote.
  if (!held.isEmpty() && !held.endsWith("\r\n")) added += held.endsWith('\r') ? "\n" : "\r\n";
  const qsizetype before = added.size();
  for (const QByteArrayView line : deviceLines(deviceBytes)) {
    if (line.isEmpty() || lines.contains(line)) continue;
    lines.insert(line);  // views into deviceBytes, which outlives the set
    added += line;
    added += "\r\n";
  }
  if (added.size() == before) return true;
  return appendDurably(workFile, added);
}

// Merges one .taken file and deletes it from the device.
bool finishTaken(const QDir& out, const QString& takenName, const QDir& work) {
  QFile taken(out.filePath(takenName));
  if (!taken.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = taken.readAll();
  if (taken.error() != QFileDevice::NoError) return false;
  taken.close();
  const QString dayName = takenName.chopped(TakenSuffix.size());
  return mergeInto(workFileFor(work, dayName), bytes) && taken.remove();
}

}  // namespace

int pendingDayFiles(const QString& deviceFolder) {
  return static_cast<int>(dayFilesIn(QDir(deviceFolder + "/OUT")).size());
}

bool pullDayFiles(const QString& deviceFolder, const QString& workFolder,
                  const std::function<void()>& interruption) {
  const QDir out(deviceFolder + "/OUT");
  const QDir work(workFolder);
  if (!out.exists()) return false;
  bool all = true;
  // Files a cut-off pull left behind come first, so a new day file of the same name never
  // meets a .taken one at its rename.
  for (const QString& name : dayFilesIn(out))
    if (name.endsWith(TakenSuffix)) all = finishTaken(out, name, work) && all;
  for (const QString& name : dayFilesIn(out)) {
    if (name.endsWith(TakenSuffix)) {
      all = false;  // could not be finished above
      continue;
    }
    const QString takenName = name + TakenSuffix;
    if (QFile::exists(out.filePath(takenName)) || !QFile::rename(out.filePath(name), out.filePath(takenName))) {
      all = false;
      continue;
    }
    if (interruption) interruption();
    all = finishTaken(out, takenName, work) && all;
  }
  return all;
}

}  // namespace fieldpad

/*
 * Works a collection device through files in its mounted folder. IsConnected finds the folder and
 * keeps its path in device_; Transfer and SendCommand answer false while that is empty, and
 * Disconnect clears it. A check writes the device's status lines and a fresh count of day files to
 * the work folder, and CheckFile then judges such a copy by its path alone, without needing the
 * device.
 */
#include "Fieldpad.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>
#include "day_file_pull.h"
#include "device_lines.h"
#include "device_search.h"
#include "durable_file.h"

namespace fieldpad {
namespace {

// A function's static is built at first use and shared by all Fieldpad objects.
std::optional<QStringList>& mountRootsOverride() {
  static std::optional<QStringList> roots;
  return roots;
}

std::function<void()>& pullInterruption() {
  static std::function<void()> call;
  return call;
}

const QByteArray PendingKey = "PENDING";

// The key of a KEY=VALUE line, "" when the line has none.
QByteArray keyOf(QByteArrayView line) {
  // A line that starts with the equals sign has no key, so the test is for above 0, not for found.
  const qsizetype equals = line.indexOf('=');
  return equals > 0 ? line.first(equals).trimmed().toByteArray() : QByteArray();
}

// The KEY=VALUE lines of a status file; nullopt when it cannot be read.
std::optional<QList<QPair<QByteArray, QByteArray>>> readStatus(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  // readAll returns whatever it got before an error, so the error is checked afterwards, or a
  // cut-off file would pass for a whole one.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  QList<QPair<QByteArray, QByteArray>> pairs;
  for (const QByteArrayView line : deviceLines(bytes)) {
    const QByteArray key = keyOf(line);
    // Only the first equals sign divides the line: A=B=C gives key A and value B=C.
    if (!key.isEmpty()) pairs.append({key, line.sliced(line.indexOf('=') + 1).trimmed().toByteArray()});
  }
  return pairs;
}

// When a key is repeated, its first line wins.
std::optional<QByteArray> valueOf(const QList<QPair<QByteArray, QByteArray>>& pairs, const QByteArray& key) {
  for (const auto& [k, v] : pairs)
    if (k == key) return v;
  return std::nullopt;
}

}  // namespace

void Fieldpad::setMountRootsForTesting(std::optional<QStringList> roots) { mountRootsOverride() = std::move(roots); }

void Fieldpad::setPullInterruptionForTesting(std::function<void()> call) { pullInterruption() = std::move(call); }

bool Fieldpad::IsConnected() {
  const QString folder = findDeviceFolder(mountRootsOverride().value_or(systemMountRoots()));
  const QFileInfo info(folder);
  const bool connected = !folder.isEmpty() && info.isDir() && info.isWritable() &&
                         QFileInfo(QDir(folder).filePath(StatusFileName)).isFile();
  // A failed search also forgets the folder found earlier, so later calls cannot write to a device
  // that has gone.
  device_ = connected ? folder : QString();
  return connected;
}

bool Fieldpad::Transfer(const QString& command, const QString& path, QString* reply) {
  if (device_.isEmpty()) return false;
  if (command == "Check") return check(path, reply);
  if (command == "Upload") return pullDayFiles(device_, path, pullInterruption());
  if (command == "Download") return download(path);
  return false;
}

bool Fieldpad::check(const QString& workFolder, QString* reply) {
  QFile status(QDir(device_).filePath(StatusFileName));
  if (!status.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = status.readAll();
  if (status.error() != QFileDevice::NoError) return false;
  // The device's lines but any PENDING of its own: the guard reads the count counted here.
  QByteArray copy;
  for (const QByteArrayView line : deviceLines(bytes))
    if (keyOf(line) != PendingKey) copy += line.toByteArray() + "\r\n";
  copy += PendingKey + "=" + QByteArray::number(pendingDayFiles(device_)) + "\r\n";
  if (reply) {
    // The status file is read a second time for the reply, which is filled in before the copy is
    // written and so may be set even when the check returns false.
    const auto pairs = readStatus(status.fileName());
    *reply = pairs ? QString::fromLatin1(valueOf(*pairs, "STATE").value_or(QByteArray())) : QString();
  }
  return writeFileDurably(QDir(workFolder).filePath(StatusFileName), copy);
}

bool Fieldpad::CheckFile(const QString& path) {
  const auto pairs = readStatus(path);
  if (!pairs) return true;
  // A missing STATE or PENDING line compares unequal and so stops the push too. The count is
  // compared as text, so 00 is not 0.
  return valueOf(*pairs, "STATE") != "READY" || valueOf(*pairs, PendingKey) != "0";
}

bool Fieldpad::download(const QString& workFolder) {
  const QDir in(device_ + "/IN");
  if (!in.exists()) return false;
  bool all = true;
  for (const QFileInfo& master : QDir(workFolder).entryInfoList({"*.mst"}, QDir::Files, QDir::Name)) {
    QFile source(master.filePath());
    const bool read = source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    // The earlier result comes last in the condition, so one failed master does not keep the later
    // ones from being copied. With no masters at all the answer is true.
    all = read && source.error() == QFileDevice::NoError &&
          writeFileDurably(in.filePath(master.fileName()), bytes) && all;
  }
  return all;
}

bool Fieldpad::SendCommand(const QString& text) {
  if (device_.isEmpty()) return false;
  return writeFileDurably(QDir(device_).filePath("COMMAND.DAT"), text.toLatin1() + "\r\n");
}

void Fieldpad::Disconnect() {
  if (!device_.isEmpty()) {
    // syncfs takes an open descriptor and flushes the whole file system it lies on, so opening the
    // folder itself is enough.
    const int fd = ::open(QFile::encodeName(device_).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
      ::syncfs(fd);
      ::close(fd);
    }
  }
  device_.clear();
}

}  // namespace fieldpad

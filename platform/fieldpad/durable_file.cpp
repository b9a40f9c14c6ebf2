/*
 * Writes bytes and waits until they are synced to disk; a whole file goes to a temporary name
 * first and is then renamed into place.
 */
#include "durable_file.h"
#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace fieldpad {
namespace {

// The order matters: flush hands Qt's buffer to the system, and fsync can only sync what the
// system already has.
bool writeAndSync(QFile& file, const QByteArray& bytes) {
  return file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
}

}  // namespace

bool writeFileDurably(const QString& path, const QByteArray& bytes) {
  const QString temporary = path + ".part";
  {
    // The inner scope closes the file before the rename.
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !writeAndSync(file, bytes)) {
      file.close();
      QFile::remove(temporary);
      return false;
    }
  }
  // rename(2) replaces the target in one step; QFile::rename would refuse an existing one.
  if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(temporary);
    return false;
  }
  return true;
}

bool appendDurably(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Append) && writeAndSync(file, bytes);
}

}  // namespace fieldpad

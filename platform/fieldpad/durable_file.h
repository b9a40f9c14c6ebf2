#pragma once
// File writes that survive a cut: bytes flushed to the disk before the call returns, and whole
// files put in place by a rename, so no reader ever sees half of one.
#include <QByteArray>
#include <QString>

namespace fieldpad {

// Writes the bytes under a temporary name beside path, flushes, then renames over path.
bool writeFileDurably(const QString& path, const QByteArray& bytes);
// Appends the bytes to an existing file and flushes.
bool appendDurably(const QString& path, const QByteArray& bytes);

}  // namespace fieldpad

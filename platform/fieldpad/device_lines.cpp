/*
 * Splits bytes into lines at CR or CR LF; a lone LF stays in its line, and the views need the
 * caller's bytes alive.
 */
#include "device_lines.h"

namespace fieldpad {

QList<QByteArrayView> deviceLines(QByteArrayView bytes) {
  QList<QByteArrayView> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r') continue;
    lines.append(bytes.sliced(start, i - start));
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.append(bytes.sliced(start));
  return lines;
}

}  // namespace fieldpad

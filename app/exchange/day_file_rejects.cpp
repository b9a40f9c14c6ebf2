#include "day_file_rejects.h"
#include <QDir>
#include <QFileInfo>
#include "device_lines.h"
#include "frmMain.h"
#include "rejects_file.h"

namespace exchange {

SetAsideLines setAsideLines(const QString& dayFile, const QList<int>& lineNumbers) {
  SetAsideLines result;
  result.rejectsFile = agentsync::frmMain::workFolderPath() + QStringLiteral("/Rejects/") + QFileInfo(dayFile).fileName();
  if (lineNumbers.isEmpty()) return result;
  const QByteArray bytes = readWhole(dayFile, result.error);
  if (!result.error.isEmpty()) return result;
  const QList<QByteArrayView> lines = fieldpad::deviceLines(bytes);
  QList<QByteArray> copied;
  for (const int number : lineNumbers) {
    if (number < 1 || number > lines.size()) {
      result.error = QStringLiteral("%1 has no line %2").arg(QDir::toNativeSeparators(dayFile)).arg(number);
      return result;
    }
    copied << lines[number - 1].toByteArray();
  }
  result.error = appendRejects(result.rejectsFile, copied);
  return result;
}

}  // namespace exchange

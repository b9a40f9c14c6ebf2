/*
 * Picks raw lines out of a day file by number and passes them, each with its reason, to
 * appendRejects in one call. A file that cannot be read or a number outside it ends the work
 * before that call, so a bad number among good ones copies nothing.
 */
#include "day_file_rejects.h"
#include <QDir>
#include <QFileInfo>
#include "device_lines.h"
#include "frmMain.h"
#include "rejects_file.h"

namespace exchange {

QString dayFileRejectsFile(const QString& dayFileName) {
  return agentsync::frmMain::workFolderPath() + QStringLiteral("/Rejects/") + dayFileName;
}

SetAsideLines setAsideLines(const QString& dayFile, const QMap<int, QString>& reasons) {
  SetAsideLines result;
  result.rejectsFile = dayFileRejectsFile(QFileInfo(dayFile).fileName());
  if (reasons.isEmpty()) return result;
  const QByteArray bytes = readWhole(dayFile, result.error);
  if (!result.error.isEmpty()) return result;
  const QList<QByteArrayView> lines = fieldpad::deviceLines(bytes);
  QList<SetAsideLine> copied;
  for (auto reason = reasons.constBegin(); reason != reasons.constEnd(); ++reason) {
    const int number = reason.key();
    // Keys count from 1 and the list from 0: in a file of 3 lines key 3 takes lines[2], while 0
    // and 4 are refused.
    if (number < 1 || number > lines.size()) {
      result.error = QStringLiteral("%1 has no line %2").arg(QDir::toNativeSeparators(dayFile)).arg(number);
      return result;
    }
    copied.append({lines[number - 1].toByteArray(), reason.value()});
  }
  result.error = appendRejects(result.rejectsFile, copied, RejectsText::Windows1252);
  return result;
}

}  // namespace exchange

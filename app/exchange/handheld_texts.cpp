/*
 * Pure text helpers behind the hand-held machine screen: a name check, a refusal built from the
 * letters MachineFrame::LineText would change, and a progress label.
 */
#include "handheld_texts.h"

#include <cmath>
#include "MachineFrame.h"
#include "windows1252.h"

namespace exchange {

bool companyMatches(const QString& machineDbName, const QString& openDbName) {
  return machineDbName.isEmpty() || machineDbName.trimmed() == openDbName.trimmed();
}

QString footerRefusal(const QString& text) {
  const QStringList letters = basekit::lettersChangedBy(text, handlink::MachineFrame::LineText);
  if (letters.isEmpty()) return {};
  return QStringLiteral("The Machine cannot print %1 in the Footer Text.. type it in Latin letters, without "
                        "\"^\", \"!\" or \"%\".")
      .arg(basekit::quotedLetters(letters));
}

// The zero fill gives 7.2 as "07 %" and 49.5 as "50 %"; 100 keeps its three digits.
QString percentText(double percent) {
  const auto whole = static_cast<long long>(std::round(percent));
  return QStringLiteral("%1 %").arg(whole, 2, 10, QLatin1Char('0'));
}

}  // namespace exchange

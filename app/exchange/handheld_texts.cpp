#include "handheld_texts.h"

#include <cmath>

namespace exchange {

bool companyMatches(const QString& machineDbName, const QString& openDbName) {
  return machineDbName.isEmpty() || machineDbName.trimmed() == openDbName.trimmed();
}

QString percentText(double percent) {
  const auto whole = static_cast<long long>(std::round(percent));
  return QStringLiteral("%1 %").arg(whole, 2, 10, QLatin1Char('0'));
}

}  // namespace exchange

/*
 * Turns what was typed in the area boxes into a refusal text or a usable number, and leaves
 * showing any message to the caller.
 */
#include "area_entry_check.h"
#include <cmath>
#include <limits>
#include "clsAccArea.h"
#include "clsUtility.h"
#include "numeric_text.h"

QString areaNameRefusal(const QString& cnn, const QString& text, const QString& acceptedKey) {
  const QString key = clsUtility::KeyText(text);
  if (key.isEmpty()) return QStringLiteral("Empty Area..");
  // The loaded record's own name skips the lookup, which would otherwise find that record and
  // refuse it.
  if (key == acceptedKey) return {};
  clsAccArea area;
  bool found = false;
  area.LoadByName(key, cnn, found);
  return found ? area.ErrorText() : QString();
}

bool areaSerialValue(const QString& text, qint16& value) {
  const double number = std::round(basekit::numericValue(text));
  // Tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and fails with
  // value left untouched.
  if (number < std::numeric_limits<qint16>::min() || number > std::numeric_limits<qint16>::max()) return false;
  value = static_cast<qint16>(number);
  return true;
}

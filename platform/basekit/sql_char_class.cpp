/*
 * Turns a yes-or-no test on code points into a bracket expression, by walking the whole Unicode
 * range and joining neighbours that pass into ranges.
 */
#include "sql_char_class.h"

#include <unicode/uchar.h>

namespace basekit {
namespace {

// The forms the server's regular expressions read.
QString regexCodePoint(UChar32 c) {
  return c <= 0xFFFF ? QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'))
                     : QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
}

}  // namespace

QString sqlCharClass(const std::function<bool(UChar32)>& holds, bool negated) {
  QString ranges;
  for (UChar32 c = 0; c <= UCHAR_MAX_VALUE;) {
    if (!holds(c)) {
      ++c;
      continue;
    }
    const UChar32 start = c;
    while (c <= UCHAR_MAX_VALUE && holds(c)) ++c;
    ranges += regexCodePoint(start);
    if (c - 1 > start) ranges += QLatin1Char('-') + regexCodePoint(c - 1);
  }
  if (ranges.isEmpty()) return {};
  return (negated ? QStringLiteral("[^") : QStringLiteral("[")) + ranges + QLatin1Char(']');
}

}  // namespace basekit

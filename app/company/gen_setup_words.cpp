/*
 * Turns setting codes into the words shown and back, reads a typed number of days and checks a
 * typed lock date. A code is the word's position in its list, so reordering a list changes the
 * meaning of codes already stored.
 */
#include "gen_setup_words.h"

#include <cmath>
#include <limits>
#include "clsUtility.h"

namespace gensetup {

QString wordOf(const QStringList& words, int code) {
  return code >= 0 && code < words.size() ? words.at(code) : QString();
}

int codeOf(const QStringList& words, const QString& word) { return std::max(0, static_cast<int>(words.indexOf(word))); }

bool isDaysText(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value) && std::nearbyint(value) >= std::numeric_limits<int>::min() &&
         std::nearbyint(value) <= std::numeric_limits<int>::max();
}

// "2.5" gives 2 and "3.5" gives 4; text isDaysText refuses gives 0.
int daysOf(const QString& text) {
  // nearbyint rounds halves to even under the default rounding mode.
  return isDaysText(text) ? static_cast<int>(std::nearbyint(text.trimmed().toDouble())) : 0;
}

LockDateCheck checkLockDate(const QString& typed, core::DayNumber bookFrom, core::DayNumber yearFrom,
                            core::DayNumber yearTo, core::DayNumber lastDate) {
  if (clsUtility::KeyText(typed).isEmpty()) return {typed, {}};
  const QString fitted = clsUtility::FitText(typed, yearFrom, yearTo, lastDate, 1);
  // A text that names no date (a month of 0, say) never empties the lock.
  if (fitted.isEmpty()) return {typed, QStringLiteral("Invalid Date..")};
  // Both limits are themselves allowed, and the lower one is bookFrom, not yearFrom.
  const core::DayNumber day = clsUtility::TextToDate(fitted);
  if (day < bookFrom) return {fitted, QStringLiteral("Less Than Book From..")};
  if (day > yearTo) return {fitted, QStringLiteral("Greater Than Year To..")};
  return {fitted, {}};
}

}  // namespace gensetup

#include "loan_setup_values.h"
#include <charconv>
#include <cmath>
#include "numeric_text.h"

float loanRateValue(const QString& text) { return static_cast<float>(basekit::numericValue(text)); }

QString loanRateText(float value) {
  // Shortest as a single-precision number, so 12.3 shows as "12.3", not its double widening.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return QString::fromLatin1(text, end - text);
}

std::optional<short> nippuPeriod(const QString& text) {
  const double days = std::nearbyint(basekit::numericValue(text));  // the default mode: half to even
  if (days < 0 || days > 32767) return std::nullopt;
  return static_cast<short>(days);
}

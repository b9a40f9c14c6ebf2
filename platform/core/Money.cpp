#include "Money.h"

#include <limits>
#include <stdexcept>

namespace core {
namespace {

constexpr std::int64_t powerOfTen(int exponent) {
  std::int64_t result = 1;
  for (int i = 0; i < exponent; ++i) result *= 10;
  return result;
}

std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (__builtin_add_overflow(a, b, &result)) throw MoneyOverflow("Money overflow in addition");
  return result;
}

std::int64_t checkedMultiply(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  if (__builtin_mul_overflow(a, b, &result)) throw MoneyOverflow("Money overflow in multiplication");
  return result;
}

// The rounding step (10^(4 - places)) for a number of decimals to keep.
std::int64_t roundingStep(int places) {
  if (places < 0 || places > 4) throw std::out_of_range("Money rounds to 0..4 decimals");
  return powerOfTen(4 - places);
}

enum class ExtraDecimals { Refuse, RoundHalfEven };

// Sign, digits, optional point and decimals, blanks around. Decimals beyond the fourth are
// refused or rounded half-to-even; out of range gives nothing.
std::optional<Money> parseDecimal(QStringView text, ExtraDecimals extra) {
  const QStringView trimmed = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+')) {
    negative = trimmed[i] == u'-';
    ++i;
  }
  // Accumulate the magnitude as a negative number so that the most negative amount parses.
  std::int64_t raw = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  int firstDropped = -1;       // first decimal beyond the fourth
  bool droppedNonZero = false;  // any later non-zero decimal beyond it
  for (; i < trimmed.size(); ++i) {
    const QChar c = trimmed[i];
    if (c == u'.' && !point) {
      point = true;
      continue;
    }
    if (c < u'0' || c > u'9') return std::nullopt;
    const int digit = c.unicode() - u'0';
    ++digits;
    if (point && decimals == 4) {
      if (extra == ExtraDecimals::Refuse) return std::nullopt;
      if (firstDropped < 0) firstDropped = digit;
      else if (digit != 0) droppedNonZero = true;
      continue;
    }
    if (point) ++decimals;
    if (__builtin_mul_overflow(raw, 10, &raw) || __builtin_sub_overflow(raw, digit, &raw))
      return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  for (; decimals < 4; ++decimals)
    if (__builtin_mul_overflow(raw, 10, &raw)) return std::nullopt;
  if (firstDropped > 5 || (firstDropped == 5 && (droppedNonZero || raw % 2 != 0))) {
    if (__builtin_sub_overflow(raw, 1, &raw)) return std::nullopt;
  }
  if (!negative) {
    if (raw == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
    raw = -raw;
  }
  return Money::fromRaw(raw);
}

}  // namespace

Money Money::fromUnits(std::int64_t units) { return Money(checkedMultiply(units, Scale)); }

std::optional<Money> Money::parse(const QString& text) {
  return parseDecimal(text, ExtraDecimals::Refuse);
}

std::optional<Money> Money::parseNumeric(QStringView text) {
  return parseDecimal(text, ExtraDecimals::RoundHalfEven);
}

Money Money::roundHalfEven(int places) const {
  const std::int64_t step = roundingStep(places);
  std::int64_t quotient = raw_ / step;
  const std::int64_t remainder = raw_ % step;  // carries the sign of raw_
  const std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
  if (twice > step || (twice == step && quotient % 2 != 0)) quotient += raw_ < 0 ? -1 : 1;
  return Money(checkedMultiply(quotient, step));
}

Money Money::roundHalfAway(int places) const {
  const std::int64_t step = roundingStep(places);
  std::int64_t quotient = raw_ / step;
  const std::int64_t remainder = raw_ % step;
  const std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
  if (twice >= step) quotient += raw_ < 0 ? -1 : 1;
  return Money(checkedMultiply(quotient, step));
}

namespace {

// Exact text of a raw amount with the given number of decimals (the amount is already rounded),
// in ASCII into out, which holds any amount; gives its length. Digits are written in place: the
// export files format a hundred thousand amounts, and a text per digit group costs more than that.
int formatRaw(char (&out)[24], std::int64_t raw, int places) {
  const bool negative = raw < 0;
  // Work on the unsigned magnitude so that the most negative amount formats too.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  std::uint64_t units = magnitude / Money::Scale;
  std::uint64_t fraction = (magnitude % Money::Scale) / static_cast<std::uint64_t>(powerOfTen(4 - places));
  char reversed[24];
  int count = 0;
  for (int place = 0; place < places; ++place) {
    reversed[count++] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  if (places > 0) reversed[count++] = '.';
  do {
    reversed[count++] = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units > 0);
  if (negative) reversed[count++] = '-';
  for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
  return count;
}

}  // namespace

QString Money::toText2() const {
  char text[24];
  return QString::fromLatin1(text, formatRaw(text, roundHalfAway(2).raw_, 2));
}

QString Money::toText4() const {
  char text[24];
  return QString::fromLatin1(text, formatRaw(text, raw_, 4));
}

QString Money::toShortText() const {
  char text[24];
  int length = formatRaw(text, raw_, 4);
  while (text[length - 1] == '0') --length;  // the point stops it
  if (text[length - 1] == '.') --length;
  return QString::fromLatin1(text, length);
}

Money Money::operator-() const {
  if (raw_ == std::numeric_limits<std::int64_t>::min()) throw MoneyOverflow("Money overflow in negation");
  return Money(-raw_);
}

Money Money::operator+(Money other) const { return Money(checkedAdd(raw_, other.raw_)); }

Money Money::operator-(Money other) const {
  std::int64_t result = 0;
  if (__builtin_sub_overflow(raw_, other.raw_, &result)) throw MoneyOverflow("Money overflow in subtraction");
  return Money(result);
}

Money& Money::operator+=(Money other) { return *this = *this + other; }

Money& Money::operator-=(Money other) { return *this = *this - other; }

Money Money::times(std::int64_t factor) const { return Money(checkedMultiply(raw_, factor)); }

namespace {

// num / den rounded to a whole number; the halves go away from zero or to the even number.
enum class Halves { AwayFromZero, ToEven };

std::int64_t roundedQuotient(__int128 num, __int128 den, Halves halves) {
  if (den == 0) throw MoneyOverflow("Money division by zero");
  __int128 quotient = num / den;
  const __int128 remainder = num % den;
  const __int128 twice = 2 * (remainder < 0 ? -remainder : remainder);
  const __int128 size = den < 0 ? -den : den;
  const bool roundUp = halves == Halves::AwayFromZero ? twice >= size
                                                      : twice > size || (twice == size && quotient % 2 != 0);
  if (remainder != 0 && roundUp) quotient += (num < 0) != (den < 0) ? -1 : 1;
  if (quotient > std::numeric_limits<std::int64_t>::max() || quotient < std::numeric_limits<std::int64_t>::min())
    throw MoneyOverflow("Money overflow in division");
  return static_cast<std::int64_t>(quotient);
}

}  // namespace

Money Money::dividedToCents(std::int64_t parts) const {
  // Cents first, then back to ten-thousandths.
  return Money(checkedMultiply(roundedQuotient(raw_, static_cast<__int128>(parts) * 100, Halves::AwayFromZero), 100));
}

std::int64_t Money::quotientHalfEven(Money divisor) const {
  return roundedQuotient(raw_, divisor.raw_, Halves::ToEven);
}

std::int64_t Money::quotientTruncated(Money divisor) const {
  if (divisor.raw_ == 0) throw MoneyOverflow("Money division by zero");
  if (divisor.raw_ == -1 && raw_ == std::numeric_limits<std::int64_t>::min())
    throw MoneyOverflow("Money overflow in division");
  return raw_ / divisor.raw_;
}

Money Money::abs() const { return raw_ < 0 ? -*this : *this; }

}  // namespace core

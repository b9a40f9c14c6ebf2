#pragma once
// Fixed-point amount with four decimals, held as int64 ten-thousandths.
// Arithmetic throws MoneyOverflow rather than wrap; rounding is always explicit.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <QString>

namespace core {

class MoneyOverflow : public std::overflow_error {
public:
  using std::overflow_error::overflow_error;
};

class Money {
public:
  static constexpr std::int64_t Scale = 10000;

  constexpr Money() = default;
  static constexpr Money fromRaw(std::int64_t tenThousandths) { return Money(tenThousandths); }
  static Money fromUnits(std::int64_t units);  // whole currency units

  // Accepts an optional sign, digits, an optional point and up to four decimals after it
  // (more are refused); surrounding blanks are allowed. Nothing else parses.
  static std::optional<Money> parse(const QString& text);
  // Lenient form for numeric column text from the server: same grammar, more decimals
  // rounded half-to-even.
  static std::optional<Money> parseNumeric(QStringView text);
  static std::optional<Money> parseNumeric(const QString& text) { return parseNumeric(QStringView(text)); }

  constexpr std::int64_t raw() const { return raw_; }
  constexpr bool isZero() const { return raw_ == 0; }
  constexpr bool isNegative() const { return raw_ < 0; }

  Money roundHalfEven(int places) const;  // places 0..4
  Money roundHalfAway(int places) const;  // places 0..4

  QString toText2() const;  // "0.00", half away from zero, no grouping
  QString toText4() const;  // four decimals, exact
  QString toShortText() const;  // shortest exact decimal: "250", "10.5", "-0.0001"

  Money operator-() const;
  Money operator+(Money other) const;
  Money operator-(Money other) const;
  Money& operator+=(Money other);
  Money& operator-=(Money other);
  Money times(std::int64_t factor) const;  // exact multiplication by a whole number
  // This amount shared into `parts` equal parts, to two decimals, half away from zero
  // (a due amount from a total and a number of dues).
  Money dividedToCents(std::int64_t parts) const;
  // How many times `divisor` goes into this amount, as a whole number: rounded half to even,
  // or with the fraction dropped (towards zero). Both throw on a zero divisor.
  std::int64_t quotientHalfEven(Money divisor) const;
  std::int64_t quotientTruncated(Money divisor) const;
  Money abs() const;

  friend constexpr auto operator<=>(Money, Money) = default;

private:
  constexpr explicit Money(std::int64_t raw) : raw_(raw) {}
  std::int64_t raw_ = 0;
};

}  // namespace core

#pragma once
// A typed value bound to a statement or procedure parameter.
#include <cstdint>
#include <stdexcept>
#include <variant>
#include <vector>
#include <QString>
#include "DayNumber.h"
#include "Money.h"

namespace db {

// Raised before any database work when a value does not fit its declared kind
// (a tiny integer outside 0..255), as the platform's overflow error would be.
class ValueOverflow : public std::overflow_error {
public:
  using std::overflow_error::overflow_error;
};

class Value {
public:
  enum class Kind { Null, Int, SmallInt, TinyInt, Bool, Money, Text, Day, Single, Double };

  Value() = default;  // null
  static Value null() { return {}; }
  static Value integer(std::int32_t v) { return Value(Kind::Int, std::int64_t{v}); }
  static Value smallInt(std::int16_t v) { return Value(Kind::SmallInt, std::int64_t{v}); }
  static Value tinyInt(std::int64_t v);  // throws ValueOverflow outside 0..255
  static Value boolean(bool v) { return Value(Kind::Bool, v); }
  static Value money(core::Money v) { return Value(Kind::Money, v); }
  static Value text(const QString& v) { return Value(Kind::Text, v); }
  static Value day(core::DayNumber v) { return Value(Kind::Day, std::int64_t{v}); }
  static Value single(float v) { return Value(Kind::Single, double{v}); }
  static Value real(double v) { return Value(Kind::Double, v); }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  // The server's text form of the value (what goes on the wire); empty for null.
  QByteArray wireText() const;
  // PostgreSQL type OID used when the statement is typed by the caller.
  unsigned typeOid() const;

private:
  using Storage = std::variant<std::monostate, std::int64_t, bool, core::Money, QString, double>;
  Value(Kind kind, Storage storage) : kind_(kind), storage_(std::move(storage)) {}
  Kind kind_ = Kind::Null;
  Storage storage_;
};

using Params = std::vector<Value>;

}  // namespace db

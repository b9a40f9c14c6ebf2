/*
 * Turns a typed value into the text and the PostgreSQL type OID it is bound with. Both switch on
 * the kind and not on the stored type, since several kinds share one storage type, so kind and
 * storage have to agree.
 */
#include "DbValue.h"

#include <charconv>
#include <cmath>

namespace db {
namespace {

// Shortest text that reads back to the same value; PostgreSQL's spelling for the specials.
template <typename Real>
QByteArray realText(Real value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QByteArray(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

}  // namespace

Value Value::tinyInt(std::int64_t v) {
  if (v < 0 || v > 255) throw ValueOverflow("Overflow: " + std::to_string(v) + " does not fit a tiny integer (0 to 255)");
  return Value(Kind::TinyInt, v);
}

QByteArray Value::wireText() const {
  switch (kind_) {
    case Kind::Null:
      // An empty text gives no bytes either, so isNull() has to tell the two apart.
      return {};
    case Kind::Int:
    case Kind::SmallInt:
    case Kind::TinyInt:
    case Kind::Day:
      return QByteArray::number(static_cast<qlonglong>(std::get<std::int64_t>(storage_)));
    case Kind::Bool:
      return std::get<bool>(storage_) ? "true" : "false";
    case Kind::Money:
      return std::get<core::Money>(storage_).toText4().toLatin1();
    case Kind::Text:
      return std::get<QString>(storage_).toUtf8();
    case Kind::Single:
      // Narrowed to float first, so the shortest digits are a float's: 0.1f gives 0.1, not
      // 0.10000000149011612.
      return realText(static_cast<float>(std::get<double>(storage_)));
    case Kind::Double:
      return realText(std::get<double>(storage_));
  }
  return {};
}

unsigned Value::typeOid() const {
  switch (kind_) {
    // OID 0 leaves the type for the server to infer.
    case Kind::Null: return 0;
    case Kind::Int: return 23;       // int4
    case Kind::Day: return 23;
    case Kind::SmallInt: return 21;  // int2
    // PostgreSQL has no one-byte numeric type, so 0 to 255 travels as int2.
    case Kind::TinyInt: return 21;
    case Kind::Bool: return 16;
    case Kind::Money: return 1700;   // numeric
    case Kind::Text: return 25;
    case Kind::Single: return 700;   // float4
    case Kind::Double: return 701;   // float8
  }
  return 0;
}

}  // namespace db

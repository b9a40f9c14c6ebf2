/*
 * Stores rows column by column and serves them through a cursor over a filtered and sorted view.
 * Incoming values are first converted to cells of the column's type, then appended, and the new
 * row's number is placed in the view. The view is a vector of stored row numbers, so sorting and
 * filtering reorder or drop numbers and leave the stored data where it is. A getter goes from
 * cursor position to stored row to column slot, and converts from there. Position, view, sort keys
 * and predicate sit together in one shared state object, and most operations require it to be
 * open.
 */
#include "Recordset.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include "RecordsetStorage.h"

namespace db {
namespace detail {
namespace {

bool isNullValue(const QVariant& value) { return !value.isValid() || value.isNull(); }

bool isMoney(const QVariant& value) { return value.metaType() == QMetaType::fromType<core::Money>(); }

bool isWholeNumber(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

bool isReal(const QVariant& value) {
  const int id = value.metaType().id();
  return id == QMetaType::Double || id == QMetaType::Float;
}

bool isText(const QVariant& value) { return value.metaType().id() == QMetaType::QString; }

// Gives a value only when it is a whole number that fits 64 signed bits; nothing is rounded. A
// double of 3.0 gives 3, while 3.5 gives nullopt, and so does the text "3.0", because text has to
// parse as an integer as it stands.
std::optional<std::int64_t> integerFrom(const QVariant& value) {
  if (value.metaType().id() == QMetaType::Bool) return value.toBool() ? 1 : 0;
  if (isWholeNumber(value)) return value.toLongLong();
  if (value.metaType().id() == QMetaType::ULongLong) {
    const qulonglong v = value.toULongLong();
    // Unsigned values above the signed maximum would turn negative in the cast below.
    if (v > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  if (isText(value)) {
    bool ok = false;
    const qlonglong v = value.toString().trimmed().toLongLong(&ok);
    if (ok) return v;
  }
  if (isReal(value)) {
    const double v = value.toDouble();
    // The bound lies just under 2^63 (about 9.223e18), where the cast would be undefined. NaN
    // fails the first test because it never equals itself, and infinity fails the second.
    if (std::trunc(v) == v && std::abs(v) < 9.2e18) return static_cast<std::int64_t>(v);
  }
  if (isMoney(value)) {
    const core::Money m = value.value<core::Money>();
    // Amounts count in units of 1/Scale, so a remainder means a fraction. With ten-thousandths,
    // 12.00 is raw 120000 and gives 12, while 12.50 is raw 125000 and is refused.
    if (m.raw() % core::Money::Scale == 0) return m.raw() / core::Money::Scale;
  }
  return std::nullopt;
}

std::optional<bool> booleanFrom(const QVariant& value) {
  if (isText(value)) {
    const QString text = value.toString().trimmed();
    for (const char* word : {"true", "t", "yes", "y"})
      if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return true;
    for (const char* word : {"false", "f", "no", "n"})
      if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return false;
  }
  // Tested ahead of integerFrom, which gives nothing for a fraction: 0.5 has to count as true
  // here. Numeric text such as "5" does go on to integerFrom.
  if (isReal(value)) return value.toDouble() != 0;
  if (const auto v = integerFrom(value)) return *v != 0;
  return std::nullopt;
}

// Doubles are turned away so that a binary rounding error cannot enter an amount unnoticed; a
// caller holding a double must pass text or core::Money. Whole numbers and flags count as units,
// so 5 becomes 5.00.
std::optional<core::Money> moneyFrom(const QVariant& value) {
  if (isMoney(value)) return value.value<core::Money>();
  if (isText(value)) return core::Money::parseNumeric(value.toString());
  if (value.metaType().id() == QMetaType::Bool || isWholeNumber(value)) {
    try {
      return core::Money::fromUnits(value.toLongLong());
    } catch (const core::MoneyOverflow&) {
      return std::nullopt;
    }
  }
  return std::nullopt;  // never through a double
}

std::optional<double> realFrom(const QVariant& value) {
  if (isMoney(value)) return static_cast<double>(value.value<core::Money>().raw()) / core::Money::Scale;
  if (isText(value)) {
    bool ok = false;
    const double v = value.toString().trimmed().toDouble(&ok);
    if (ok) return v;
    return std::nullopt;
  }
  if (isReal(value) || isWholeNumber(value) || value.metaType().id() == QMetaType::Bool ||
      value.metaType().id() == QMetaType::ULongLong)
    return value.toDouble();
  return std::nullopt;
}

QString shortestText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
  char buffer[64];
  // Without a format argument to_chars writes the shortest digits that read back as the same
  // double, so 0.1 stays "0.1". The longest such text is 24 characters, which fits the buffer. No
  // terminator is written, hence the length taken from result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

// The generic canConvert route comes last, so that amounts, doubles and byte arrays get the fixed
// text forms chosen above it.
std::optional<QString> textFrom(const QVariant& value) {
  if (isText(value)) return value.toString();
  if (isMoney(value)) return value.value<core::Money>().toText4();
  if (isReal(value)) return shortestText(value.toDouble());
  if (value.metaType().id() == QMetaType::QByteArray) return QString::fromUtf8(value.toByteArray());
  if (value.canConvert<QString>()) return value.toString();
  return std::nullopt;
}

// Builds the value part of an error message. A value with no text form is shown by its type name
// instead, without quotes.
QString describe(const QVariant& value) {
  if (const auto text = textFrom(value)) return QLatin1Char('"') + *text + QLatin1Char('"');
  return QString::fromLatin1(value.typeName());
}

}  // namespace

// Always throws. The conversions rely on this: they dereference their optional right after calling
// it on an empty one.
void ColumnStore::refuse(const QVariant& value) const {
  throw RecordsetError(QStringLiteral("Value %1 does not fit field %2").arg(describe(value), name_).toStdString());
}

// Touches nothing in the column, so a caller can convert a whole row and still abandon it.
// Numbers, flags and amounts share one 64-bit word, whose meaning depends on type_.
ColumnStore::Cell ColumnStore::convert(const QVariant& value) const {
  Cell cell;
  if (isNullValue(value)) {
    cell.null = true;
    return cell;
  }
  switch (type_) {
    case FieldType::Int:
    case FieldType::BigInt: {
      const auto v = integerFrom(value);
      if (!v) refuse(value);
      // Int shares the 64-bit word with BigInt, so nothing but this check keeps it in 32 bits;
      // value() later casts it to int on that assumption.
      if (type_ == FieldType::Int && (*v < std::numeric_limits<std::int32_t>::min() ||
                                      *v > std::numeric_limits<std::int32_t>::max()))
        refuse(value);
      cell.word = *v;
      break;
    }
    case FieldType::Bool: {
      const auto v = booleanFrom(value);
      if (!v) refuse(value);
      cell.word = *v ? 1 : 0;
      break;
    }
    case FieldType::Money: {
      const auto v = moneyFrom(value);
      if (!v) refuse(value);
      cell.word = v->raw();
      break;
    }
    case FieldType::Double: {
      const auto v = realFrom(value);
      if (!v) refuse(value);
      // The double's bit pattern is stored, not its numeric value. Read it back through real();
      // integer() would return the raw bits as a number.
      cell.word = std::bit_cast<std::int64_t>(*v);
      break;
    }
    case FieldType::Text: {
      auto v = textFrom(value);
      if (!v) refuse(value);
      cell.text = std::move(*v);
      break;
    }
    case FieldType::Bytes:
      if (value.metaType().id() == QMetaType::QByteArray) cell.bytes = value.toByteArray();
      else if (isText(value)) cell.bytes = value.toString().toUtf8();
      else refuse(value);
      break;
  }
  return cell;
}

template <typename Unit>
void ColumnStore::appendText(const Unit* units, qsizetype count) {
  // The start offset must be taken before the pool grows. For a pool of 10 units, a new text of 4
  // gets start 10 and length 4. Unit may be a single byte, which the insert widens to a UTF-16
  // code unit.
  textStart_.push_back(static_cast<std::int64_t>(textPool_.size()));
  textLength_.push_back(static_cast<std::int32_t>(count));
  textPool_.insert(textPool_.end(), units, units + count);
}

// A null still takes a slot in the type's own vector (an empty text, empty bytes or an unused
// word). That keeps the row number a valid index into nulls_ and the value vectors alike.
void ColumnStore::append(Cell&& cell) {
  nulls_.push_back(cell.null);
  switch (type_) {
    case FieldType::Text:
      appendText(cell.text.utf16(), cell.text.size());
      break;
    case FieldType::Bytes:
      bytes_.push_back(std::move(cell.bytes));
      break;
    default:
      words_.push_back(cell.word);
  }
}

// Reads the server's text without building a QString for numbers. A null pointer means null,
// whereas a non-null pointer with length 0 is an empty value. As with convert, the column is left
// unchanged.
ColumnStore::Cell ColumnStore::convertServerText(const char* bytes, int length) const {
  Cell cell;
  if (!bytes) {
    cell.null = true;
    return cell;
  }
  const auto refuseText = [&] { refuse(QVariant(QString::fromUtf8(bytes, length))); };
  switch (type_) {
    case FieldType::Int:
    case FieldType::BigInt: {
      std::int64_t v = 0;
      const auto [end, error] = std::from_chars(bytes, bytes + length, v);
      // The number must use up the whole input, so "12x" and "12 " are refused, not read as 12. An
      // out-of-range value sets error.
      if (error != std::errc() || end != bytes + length) refuseText();
      if (type_ == FieldType::Int && (v < std::numeric_limits<std::int32_t>::min() ||
                                      v > std::numeric_limits<std::int32_t>::max()))
        refuseText();
      cell.word = v;
      break;
    }
    case FieldType::Bool:
      cell.word = length > 0 && bytes[0] == 't' ? 1 : 0;
      break;
    case FieldType::Money: {
      // Numeric text is plain ASCII: widened on the stack, parsed without a QString.
      char16_t wide[64];
      // Checked before the copy loop, which would otherwise run past the stack buffer.
      if (length > static_cast<int>(std::size(wide))) refuseText();
      for (int i = 0; i < length; ++i) wide[i] = static_cast<unsigned char>(bytes[i]);
      const auto v = core::Money::parseNumeric(QStringView(wide, length));
      if (!v) refuseText();
      cell.word = v->raw();
      break;
    }
    case FieldType::Double: {
      double v = 0;
      const auto [end, error] = std::from_chars(bytes, bytes + length, v);
      // from_chars also reads "NaN", "Infinity" and "-Infinity", so those values pass. A magnitude
      // too large for a double is refused.
      if (error != std::errc() || end != bytes + length) refuseText();
      cell.word = std::bit_cast<std::int64_t>(v);
      break;
    }
    case FieldType::Text:
      break;  // decoded straight into the column when appended
    case FieldType::Bytes:
      refuseText();  // byte strings arrive escaped; the layer sends them through appendRow
  }
  return cell;
}

// The second half of convertServerText: a text cell arrives here undecoded, so bytes must still
// point at the same data. Other types and nulls are complete in the cell and take the ordinary
// append.
void ColumnStore::appendServerText(Cell&& cell, const char* bytes, int length) {
  if (type_ != FieldType::Text || cell.null) {
    append(std::move(cell));
    return;
  }
  nulls_.push_back(false);
  const auto* units = reinterpret_cast<const unsigned char*>(bytes);
  // A byte below 0x80 is the same character in UTF-8 and UTF-16, so pure ASCII can be widened
  // straight into the pool. One higher byte sends the whole text through the decoder, and its
  // length may then differ from the byte count.
  if (std::all_of(units, units + length, [](unsigned char c) { return c < 0x80; })) {
    appendText(units, length);
    return;
  }
  const QString text = QString::fromUtf8(bytes, length);
  appendText(text.utf16(), text.size());
}

void ColumnStore::reserve(size_t rows, size_t textUnits) {
  nulls_.reserve(nulls_.size() + rows);
  switch (type_) {
    case FieldType::Text:
      textStart_.reserve(textStart_.size() + rows);
      textLength_.reserve(textLength_.size() + rows);
      textPool_.reserve(textPool_.size() + textUnits);
      break;
    case FieldType::Bytes:
      bytes_.reserve(bytes_.size() + rows);
      break;
    default:
      words_.reserve(words_.size() + rows);
  }
}

void ColumnStore::set(int row, Cell&& cell) {
  const auto at = static_cast<size_t>(row);
  nulls_[at] = cell.null;
  switch (type_) {
    case FieldType::Text:
      // The new text goes to the end of the pool and the row is pointed at it; the old units stay
      // behind unused. This avoids shifting the offsets of other rows when the lengths differ.
      textStart_[at] = static_cast<std::int64_t>(textPool_.size());
      textLength_[at] = static_cast<std::int32_t>(cell.text.size());
      textPool_.insert(textPool_.end(), cell.text.utf16(), cell.text.utf16() + cell.text.size());
      break;
    case FieldType::Bytes:
      bytes_[at] = std::move(cell.bytes);
      break;
    default:
      words_[at] = cell.word;
  }
}

// Turns the shared word into a number according to the type: a Double is restored from its bits,
// and an amount is divided by Scale, so raw 125000 gives 12.5.
double ColumnStore::real(int row) const {
  const std::int64_t word = integer(row);
  switch (type_) {
    case FieldType::Double: return std::bit_cast<double>(word);
    case FieldType::Money: return static_cast<double>(word) / core::Money::Scale;
    default: return static_cast<double>(word);
  }
}

// The view points into the pool and owns nothing. Any append or set on this column may reallocate
// the pool, so copy the text before changing the column.
QStringView ColumnStore::text(int row) const {
  const auto at = static_cast<size_t>(row);
  return QStringView(textPool_.data() + textStart_[at], textLength_[at]);
}

QVariant ColumnStore::value(int row) const {
  if (isNull(row)) return {};
  switch (type_) {
    case FieldType::Int: return QVariant(static_cast<int>(integer(row)));
    case FieldType::BigInt: return QVariant(static_cast<qlonglong>(integer(row)));
    case FieldType::Bool: return QVariant(integer(row) != 0);
    case FieldType::Money: return QVariant::fromValue(core::Money::fromRaw(integer(row)));
    case FieldType::Double: return QVariant(real(row));
    case FieldType::Text: return QVariant(text(row).toString());
    case FieldType::Bytes: return QVariant(bytes(row));
  }
  return {};
}

// Null gives an empty string, which the caller cannot tell from an empty text without isNull. The
// Filter's LIKE also uses this form for columns that are not text, so changing it changes which
// rows match.
QString ColumnStore::toText(int row) const {
  if (isNull(row)) return {};
  switch (type_) {
    case FieldType::Int:
    case FieldType::BigInt: return QString::number(integer(row));
    case FieldType::Bool: return integer(row) ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Money: return core::Money::fromRaw(integer(row)).toText4();
    case FieldType::Double: return shortestText(real(row));
    case FieldType::Text: return text(row).toString();
    case FieldType::Bytes: return QString::fromUtf8(bytes(row));
  }
  return {};
}

}  // namespace detail

// The columns vector gets its size in the constructor and must not be reallocated while a
// predicate exists, because filter predicates hold pointers to its elements. Entry i of fields
// describes entry i of columns.
struct Recordset::Impl {
  bool open = false;
  std::vector<FieldInfo> fields;
  detail::Columns columns;
  int storedRows = 0;
  std::vector<int> visible;  // stored rows that pass the Filter, in Sort order
  int position = 0;          // index into visible; -1 is BOF, visible.size() is EOF
  QString sort;
  QString filter;
  std::vector<detail::SortKey> sortKeys;
  detail::RowPredicate predicate;  // empty when there is no Filter
  std::unique_ptr<Recordset> next;
  std::int64_t recordsAffected = 0;
  std::vector<detail::ColumnStore::Cell> pendingCells;  // reused by appendRow

  void requireOpen() const {
    if (!open) throw RecordsetError("Operation is not allowed when the recordset is closed");
  }

  // Returned as a signed int so that comparing it with position works at BOF: -1 against an
  // unsigned size would look like a huge number.
  int visibleCount() const { return static_cast<int>(visible.size()); }

  // Translates the cursor into a stored row number. With visible = {4, 0, 2} and position 1 the
  // current row is stored row 0.
  int currentRow() const {
    requireOpen();
    if (position < 0 || position >= visibleCount())
      throw RecordsetError("Either BOF or EOF is true: there is no current record");
    return visible[static_cast<size_t>(position)];
  }

  // Starts again from the stored rows in the order they were added, then filters and sorts. The
  // cursor goes to the first row; in an empty view position 0 equals the size, which reads as EOF.
  void rebuildView() {
    visible.clear();
    visible.reserve(static_cast<size_t>(storedRows));
    for (int row = 0; row < storedRows; ++row)
      if (!predicate || predicate(row)) visible.push_back(row);
    if (!sortKeys.empty()) detail::sortRows(visible, columns, sortKeys);
    position = 0;
  }

  // A new row joins the view in its place; rows that tie keep the new one last.
  void addToView(int row) {
    // The predicate reads the row's values from the columns, so the row must be fully appended
    // before this is called.
    if (predicate && !predicate(row)) return;
    if (sortKeys.empty()) {
      visible.push_back(row);
      return;
    }
    // The binary search needs visible to be in the order given by sortKeys already.
    const auto at = std::upper_bound(visible.begin(), visible.end(), row, [this](int a, int b) {
      return detail::rowPrecedes(columns, sortKeys, a, b);
    });
    visible.insert(at, row);
  }
};

// ---- Field ----

const QString& Field::name() const { return rs_->d->fields[static_cast<size_t>(column_)].name; }

// Like the name, the type belongs to the column, so it can be read at BOF or EOF.
FieldType Field::type() const { return rs_->d->fields[static_cast<size_t>(column_)].type; }

// The row is looked up at each call, so a Field that is kept follows the cursor as it moves. At
// BOF or EOF this throws.
bool Field::isNull() const { return rs_->d->columns[static_cast<size_t>(column_)].isNull(rs_->d->currentRow()); }

namespace {

// Quoting the field through toText cannot lead back here, because toText has a form for each type.
// Being noreturn, it also lets switch cases end without a return.
[[noreturn]] void notConvertible(const Field& field, const char* what) {
  throw RecordsetError(QStringLiteral("Field %1 (%2) cannot be read as %3")
                           .arg(field.name(), field.toText(), QLatin1String(what))
                           .toStdString());
}

}  // namespace

// Fractions are rounded half away from zero for amounts, doubles and text alike: 2.5 gives 3 and
// -2.5 gives -3. The row is fetched before the null test, so a missing current row throws instead
// of giving 0.
std::int64_t Field::toInt64() const {
  const detail::ColumnStore& column = rs_->d->columns[static_cast<size_t>(column_)];
  const int row = rs_->d->currentRow();
  if (column.isNull(row)) return 0;
  switch (column.type()) {
    case FieldType::Int:
    case FieldType::BigInt:
    case FieldType::Bool:
      return column.integer(row);
    case FieldType::Money:
      return core::Money::fromRaw(column.integer(row)).roundHalfAway(0).raw() / core::Money::Scale;
    case FieldType::Double: {
      const double v = column.real(row);
      // llround has no defined result for NaN, infinity or values beyond 64 bits, so these are
      // refused first.
      if (!std::isfinite(v) || std::abs(v) >= 9.2e18) notConvertible(*this, "a whole number");
      return std::llround(v);  // half away from zero
    }
    case FieldType::Text: {
      const QStringView text = column.text(row).trimmed();
      bool ok = false;
      const qlonglong v = text.toLongLong(&ok);
      // Whole numbers are tried before amounts because an amount's raw value shares 64 bits with
      // its four decimals and so covers a smaller range. Text such as "12.50" takes the second
      // route and gives 13.
      if (ok) return v;
      if (const auto money = core::Money::parseNumeric(text.toString()))
        return money->roundHalfAway(0).raw() / core::Money::Scale;
      notConvertible(*this, "a whole number");
    }
    case FieldType::Bytes:
      notConvertible(*this, "a whole number");
  }
  return 0;
}

std::int32_t Field::toInt() const {
  const std::int64_t v = toInt64();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw RecordsetError(QStringLiteral("Overflow: field %1 holds %2").arg(name()).arg(v).toStdString());
  return static_cast<std::int32_t>(v);
}

bool Field::toBool() const {
  const detail::ColumnStore& column = rs_->d->columns[static_cast<size_t>(column_)];
  const int row = rs_->d->currentRow();
  if (column.isNull(row)) return false;
  switch (column.type()) {
    // Compared as a double, not by its word: -0.0 has non-zero bits but must count as false.
    case FieldType::Double: return column.real(row) != 0;
    case FieldType::Text: {
      if (column.text(row).trimmed().isEmpty()) return false;
      if (const auto v = detail::booleanFrom(QVariant(column.text(row).toString()))) return *v;
      // Reached by text that is neither a flag word nor a whole number: "0.00" gives false and
      // "0.50" gives true.
      if (const auto v = core::Money::parseNumeric(column.text(row).toString())) return !v->isZero();
      notConvertible(*this, "a flag");
    }
    case FieldType::Bytes: notConvertible(*this, "a flag");
    default: return column.integer(row) != 0;
  }
}

core::Money Field::toMoney() const {
  const detail::ColumnStore& column = rs_->d->columns[static_cast<size_t>(column_)];
  const int row = rs_->d->currentRow();
  if (column.isNull(row)) return {};
  switch (column.type()) {
    case FieldType::Money: return core::Money::fromRaw(column.integer(row));
    case FieldType::Int:
    case FieldType::BigInt:
    case FieldType::Bool: return core::Money::fromUnits(column.integer(row));
    // Six fixed decimals absorb binary noise before the amount is parsed: 0.30000000000000004
    // becomes "0.300000" and then 0.30.
    case FieldType::Double: {
      // A float column has no exact amount: take its decimal text to four places.
      const auto v = core::Money::parseNumeric(QString::number(column.real(row), 'f', 6));
      if (!v) notConvertible(*this, "an amount");
      return *v;
    }
    case FieldType::Text: {
      const auto v = core::Money::parseNumeric(column.text(row).toString());
      if (!v) notConvertible(*this, "an amount");
      return *v;
    }
    case FieldType::Bytes: notConvertible(*this, "an amount");
  }
  return {};
}

double Field::toDouble() const {
  const detail::ColumnStore& column = rs_->d->columns[static_cast<size_t>(column_)];
  const int row = rs_->d->currentRow();
  if (column.isNull(row)) return 0;
  switch (column.type()) {
    case FieldType::Text: {
      bool ok = false;
      const double v = column.text(row).trimmed().toDouble(&ok);
      if (!ok) notConvertible(*this, "a number");
      return v;
    }
    case FieldType::Bytes: notConvertible(*this, "a number");
    default: return column.real(row);
  }
}

QString Field::toText() const {
  return rs_->d->columns[static_cast<size_t>(column_)].toText(rs_->d->currentRow());
}

QVariant Field::value() const {
  return rs_->d->columns[static_cast<size_t>(column_)].value(rs_->d->currentRow());
}

// ---- Recordset ----

Recordset::Recordset() : d(std::make_unique<Impl>()) {}

// The recordset's shape is fixed here; later calls add rows but no columns. The names are read by
// the loop before fields is moved away.
Recordset::Recordset(std::vector<FieldInfo> fields) : d(std::make_unique<Impl>()) {
  d->open = true;
  d->columns.reserve(fields.size());
  for (const FieldInfo& field : fields) d->columns.emplace_back(field.name, field.type);
  d->fields = std::move(fields);
}

// Moving hands over the Impl itself, so column addresses held by a predicate stay valid. A Field,
// however, points at the Recordset object and does not follow the move. The source is left without
// an Impl and may only be assigned to or destroyed.
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

void Recordset::appendRow(std::vector<QVariant> values) {
  d->requireOpen();
  if (values.size() != d->columns.size())
    throw RecordsetError(QStringLiteral("A row of %1 values does not fit %2 fields")
                             .arg(values.size())
                             .arg(d->columns.size())
                             .toStdString());
  // Convert every value first so that a refused one leaves no half row behind.
  std::vector<detail::ColumnStore::Cell>& cells = d->pendingCells;
  // The scratch cells are kept between rows to save an allocation per row. Leftovers from an
  // earlier row do no harm, since the loop below overwrites each one.
  cells.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) cells[i] = d->columns[i].convert(values[i]);
  for (size_t i = 0; i < values.size(); ++i) d->columns[i].append(std::move(cells[i]));
  // The count before the increment is the new row's number. This step comes last because the
  // filter and the sort read the row from the columns.
  d->addToView(d->storedRows++);
}

// The byte pointers must stay valid until the call returns, because text fields are read from them
// in the second loop.
void Recordset::appendServerRow(const std::vector<ServerText>& cells) {
  d->requireOpen();
  if (cells.size() != d->columns.size())
    throw RecordsetError(QStringLiteral("A row of %1 values does not fit %2 fields")
                             .arg(cells.size())
                             .arg(d->columns.size())
                             .toStdString());
  // As appendRow: every value converted first, so a refused one leaves no half row behind.
  std::vector<detail::ColumnStore::Cell>& converted = d->pendingCells;
  converted.resize(cells.size());
  for (size_t i = 0; i < cells.size(); ++i)
    converted[i] = d->columns[i].convertServerText(cells[i].bytes, cells[i].length);
  for (size_t i = 0; i < cells.size(); ++i)
    d->columns[i].appendServerText(std::move(converted[i]), cells[i].bytes, cells[i].length);
  d->addToView(d->storedRows++);
}

void Recordset::reserve(int rows, const std::vector<std::int64_t>& textUnits) {
  d->requireOpen();
  if (rows <= 0) return;
  // Fields beyond the end of textUnits get room for their rows but none for text.
  for (size_t i = 0; i < d->columns.size(); ++i)
    d->columns[i].reserve(static_cast<size_t>(rows), i < textUnits.size() ? static_cast<size_t>(textUnits[i]) : 0);
  d->visible.reserve(d->visible.size() + static_cast<size_t>(rows));
}

void Recordset::setNext(std::unique_ptr<Recordset> next) { d->next = std::move(next); }

void Recordset::setRecordsAffected(std::int64_t count) { d->recordsAffected = count; }

int Recordset::fieldCount() const { return static_cast<int>(d->fields.size()); }

const FieldInfo& Recordset::fieldInfo(int column) const {
  if (column < 0 || column >= fieldCount())
    throw RecordsetError(QStringLiteral("There is no field number %1").arg(column).toStdString());
  return d->fields[static_cast<size_t>(column)];
}

namespace {

// Screens and reports look fields up by name for every cell: names of another length are passed
// over before any comparison (case folding keeps a name's length).
template <typename Name>
int indexOfField(const std::vector<FieldInfo>& fields, Name name) {
  // When names repeat, the first column wins; a later one with the same name can be reached only
  // by number.
  for (size_t i = 0; i < fields.size(); ++i) {
    const QString& field = fields[i].name;
    if (field.size() == name.size() && field.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int Recordset::fieldIndex(const QString& name) const { return indexOfField(d->fields, name); }

int Recordset::fieldIndex(QLatin1StringView name) const { return indexOfField(d->fields, name); }

template <typename Name>
Field Recordset::namedField(Name name) const {
  // The Field returned keeps a pointer to this recordset, so it must not outlive it.
  d->requireOpen();
  const int column = fieldIndex(name);
  if (column < 0) throw RecordsetError(QStringLiteral("There is no field named %1").arg(name).toStdString());
  return Field(*this, column);
}

Field Recordset::Fields(const QString& name) const { return namedField(name); }

// The bytes are taken as Latin-1, so a name with characters outside that set needs the QString
// overload.
Field Recordset::Fields(const char* name) const { return namedField(QLatin1StringView(name)); }

Field Recordset::Fields(int column) const {
  d->requireOpen();
  fieldInfo(column);  // checks the number
  return Field(*this, column);
}

void Recordset::setValue(const QString& name, const QVariant& value) {
  // Fields(name) throws for an unknown name, so fieldIndex cannot return -1 into the unsigned
  // cast.
  const auto column = static_cast<size_t>(fieldIndex(Fields(name).name()));
  detail::ColumnStore& store = d->columns[column];
  // The current row and the converted cell are both worked out before set runs, so a failure in
  // either leaves the old value in place. The view is not rebuilt, and the cursor stays on the
  // row.
  store.set(d->currentRow(), store.convert(value));
}

int Recordset::State() const { return d->open ? StateOpen : StateClosed; }

// Replaces the whole state, including the affected-row count and the next result set, so call
// NextRecordset first if that set is still wanted.
void Recordset::Close() { *d = Impl(); }

int Recordset::RecordCount() const {
  d->requireOpen();
  return d->visibleCount();
}

bool Recordset::Bof() const {
  d->requireOpen();
  // An empty view is at BOF and EOF at once, although its position is 0.
  return d->visible.empty() || d->position < 0;
}

bool Recordset::Eof() const {
  d->requireOpen();
  return d->position >= d->visibleCount();
}

void Recordset::MoveFirst() {
  d->requireOpen();
  d->position = 0;
}

void Recordset::MoveLast() {
  d->requireOpen();
  // With no rows the position stays 0, so EOF remains true; a plain count minus one would give -1.
  d->position = d->visible.empty() ? 0 : d->visibleCount() - 1;
}

// With three rows, the step from position 2 reaches 3, which is EOF, and one more throws. From BOF
// the step leads to the first row.
void Recordset::MoveNext() {
  d->requireOpen();
  if (Eof()) throw RecordsetError("Cannot move past EOF");
  ++d->position;
}

// From EOF this returns to the last row; from the first row it goes to -1, which is BOF. An empty
// view counts as BOF and throws.
void Recordset::MovePrevious() {
  d->requireOpen();
  if (Bof()) throw RecordsetError("Cannot move before BOF");
  --d->position;
}

int Recordset::AbsolutePosition() const {
  d->requireOpen();
  if (d->position < 0 || d->position >= d->visibleCount()) return 0;
  return d->position + 1;
}

void Recordset::setAbsolutePosition(int position) {
  d->requireOpen();
  if (position < 1 || position > d->visibleCount())
    throw RecordsetError(QStringLiteral("There is no record at position %1").arg(position).toStdString());
  d->position = position - 1;
}

// Works on a closed recordset too, so a statement that returned no rows can still report its
// count.
std::int64_t Recordset::RecordsAffected() const { return d->recordsAffected; }

const QString& Recordset::Sort() const { return d->sort; }

void Recordset::setSort(const QString& sort) {
  d->requireOpen();
  d->sortKeys = detail::parseSort(sort, d->columns);  // throws before anything changes
  d->sort = sort;
  d->rebuildView();
}

const QString& Recordset::Filter() const { return d->filter; }

// Replaces the earlier filter instead of narrowing it, keeps the Sort in force and moves the
// cursor to the first visible row.
void Recordset::setFilter(const QString& filter) {
  d->requireOpen();
  d->predicate = detail::parseFilter(filter, d->columns);  // throws before anything changes
  d->filter = filter;
  d->rebuildView();
}

// Hands over ownership, so a second call returns null; further sets hang from the returned
// recordset.
std::unique_ptr<Recordset> Recordset::NextRecordset() { return std::move(d->next); }

int Recordset::rowCountUnfiltered() const { return d->storedRows; }

// Takes a zero-based place in the view, not a stored row number, and leaves the cursor alone.
QVariant Recordset::cell(int visibleRow, int column) const {
  d->requireOpen();
  if (visibleRow < 0 || visibleRow >= d->visibleCount())
    throw RecordsetError(QStringLiteral("There is no record at row %1").arg(visibleRow).toStdString());
  fieldInfo(column);
  return d->columns[static_cast<size_t>(column)].value(d->visible[static_cast<size_t>(visibleRow)]);
}

}  // namespace db

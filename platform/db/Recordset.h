#pragma once
// Client-side rows that outlive the connection that produced them: fields by name without
// regard to case, a cursor, Sort, Filter and the following result sets of the same call.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>
#include <QString>
#include <QVariant>
#include "DayNumber.h"
#include "Money.h"

namespace db {

// Misuse of a recordset: unknown field, reading at BOF/EOF, a malformed Sort or Filter.
class RecordsetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class FieldType { Int, BigInt, Bool, Money, Double, Text, Bytes };

struct FieldInfo {
  QString name;
  FieldType type = FieldType::Text;
  unsigned tableOid = 0;  // the column's source table (0 when computed or built in memory)
  int tableColumn = 0;    // its column number in that table
};

class Recordset;

// One field of the current row. Getters on a null value give 0, false or empty text.
class Field {
public:
  Field(const Recordset& rs, int column) : rs_(&rs), column_(column) {}
  const QString& name() const;
  FieldType type() const;
  bool isNull() const;
  std::int32_t toInt() const;
  std::int64_t toInt64() const;
  bool toBool() const;
  core::Money toMoney() const;
  double toDouble() const;
  QString toText() const;
  core::DayNumber toDay() const { return toInt(); }
  QVariant value() const;  // null QVariant for null

private:
  const Recordset* rs_;
  int column_;
};

class Recordset {
public:
  // ADO's State values.
  enum State { StateClosed = 0, StateOpen = 1 };

  Recordset();  // closed, no fields
  explicit Recordset(std::vector<FieldInfo> fields);  // open, no rows: the in-memory builder
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();

  // Building (used by the database layer and by lists the program composes itself).
  // A row holds one QVariant per field (null QVariant for null); a Money field takes
  // core::Money (QVariant::fromValue) or its numeric text.
  void appendRow(std::vector<QVariant> values);
  // A row as the server sends it in text form: per field its bytes (UTF-8 for text), or a null
  // pointer for null. The database layer's fast road; money in the server's money type and
  // byte strings go through appendRow.
  struct ServerText {
    const char* bytes = nullptr;
    int length = 0;
  };
  void appendServerRow(const std::vector<ServerText>& cells);
  // Room for `rows` more rows before they are appended, text fields taking at most
  // `textUnits[field]` more UTF-16 code units between them: a large result is stored without
  // growing (and copying) its columns again and again. Only a hint; the rows may differ.
  void reserve(int rows, const std::vector<std::int64_t>& textUnits = {});
  void setNext(std::unique_ptr<Recordset> next);  // the call's following result set
  void setRecordsAffected(std::int64_t count);

  // Shape.
  int fieldCount() const;
  const FieldInfo& fieldInfo(int column) const;
  int fieldIndex(const QString& name) const;  // -1 when absent; case-insensitive
  int fieldIndex(QLatin1StringView name) const;
  bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

  // Current row.
  Field Fields(const QString& name) const;  // throws RecordsetError for an unknown field
  Field Fields(const char* name) const;     // the program's own names, looked up without a copy
  Field Fields(int column) const;
  void setValue(const QString& name, const QVariant& value);  // edits the current row in memory

  // Cursor over the visible rows (after Filter, in Sort order).
  int State() const;
  void Close();
  int RecordCount() const;
  bool Bof() const;
  bool Eof() const;
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  int AbsolutePosition() const;  // 1-based; 0 at BOF/EOF
  void setAbsolutePosition(int position);
  std::int64_t RecordsAffected() const;

  // "Col1, Col2 DESC": stable; text in the databases' collation (name_order.h), numbers
  // numerically, nulls first.
  const QString& Sort() const;
  void setSort(const QString& sort);
  // ADO subset: field op value with = <> < > <= >= and LIKE ('*' or '%'), joined by
  // And/Or with parentheses. Empty passes all. Anything else throws RecordsetError.
  const QString& Filter() const;
  void setFilter(const QString& filter);

  // The next result set of the same call, or null when there is none.
  std::unique_ptr<Recordset> NextRecordset();

  // Raw access for the database layer and tests.
  int rowCountUnfiltered() const;
  QVariant cell(int visibleRow, int column) const;

private:
  template <typename Name>
  Field namedField(Name name) const;
  friend class Field;

  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace db

Q_DECLARE_METATYPE(core::Money)

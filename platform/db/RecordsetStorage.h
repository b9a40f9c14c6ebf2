#pragma once
// Inside of Recordset: cells stored by column and type, so that a large result costs little
// more than its raw data, and the Sort and Filter machinery that works on them.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVariant>
#include "Recordset.h"

namespace db::detail {

class ColumnStore {
public:
  ColumnStore(QString name, FieldType type) : name_(std::move(name)), type_(type) {}

  // One cell converted to the column's type, not stored yet.
  struct Cell {
    bool null = false;
    std::int64_t word = 0;
    QString text;
    QByteArray bytes;
  };
  // Throws RecordsetError when the value does not fit the column's type.
  Cell convert(const QVariant& value) const;
  // A cell in the server's text form; text is not decoded until appendServerText.
  Cell convertServerText(const char* bytes, int length) const;
  void appendServerText(Cell&& cell, const char* bytes, int length);
  void append(Cell&& cell);
  void set(int row, Cell&& cell);
  // Room for `rows` more cells, text ones holding `textUnits` more code units between them.
  void reserve(size_t rows, size_t textUnits);

  FieldType type() const { return type_; }
  const QString& name() const { return name_; }
  bool isNull(int row) const { return nulls_[static_cast<size_t>(row)]; }
  // Int, BigInt and Bool as they are; Money as ten-thousandths.
  std::int64_t integer(int row) const { return words_[static_cast<size_t>(row)]; }
  double real(int row) const;
  QStringView text(int row) const;
  const QByteArray& bytes(int row) const { return bytes_[static_cast<size_t>(row)]; }

  QVariant value(int row) const;  // null QVariant for null
  QString toText(int row) const;  // the cell as text; empty for null

private:
  [[noreturn]] void refuse(const QVariant& value) const;
  // One text cell from its code units (UTF-16, or ASCII bytes widened as they go in).
  template <typename Unit>
  void appendText(const Unit* units, qsizetype count);

  QString name_;
  FieldType type_;
  std::vector<bool> nulls_;
  std::vector<std::int64_t> words_;  // fixed-width types; a Double keeps its bits
  // Text cells live in one buffer; an edited cell gets fresh space at its end.
  std::vector<char16_t> textPool_;
  std::vector<std::int64_t> textStart_;
  std::vector<std::int32_t> textLength_;
  std::vector<QByteArray> bytes_;
};

using Columns = std::vector<ColumnStore>;

// The column of a name written in a Sort or Filter: without regard to case, [brackets] allowed.
int columnOf(const Columns& columns, QStringView name);

// Orders two rows of one column: nulls lowest, text in the databases' collation (name_order.h),
// numbers numerically.
int compareCells(const ColumnStore& column, int rowA, int rowB);

struct SortKey {
  int column = 0;
  bool descending = false;
};
// Reads "Col1, Col2 DESC"; throws RecordsetError for an unknown field or a malformed key.
std::vector<SortKey> parseSort(const QString& sort, const Columns& columns);
// Stable: rows that tie keep their order.
void sortRows(std::vector<int>& rows, const Columns& columns, const std::vector<SortKey>& keys);
bool rowPrecedes(const Columns& columns, const std::vector<SortKey>& keys, int rowA, int rowB);

// A compiled Filter: tells whether a stored row passes. Throws RecordsetError when malformed.
using RowPredicate = std::function<bool(int row)>;
RowPredicate parseFilter(const QString& filter, const Columns& columns);

}  // namespace db::detail

/*
 * Turns a Sort string into column keys and puts row numbers in their order. parseSort finds each
 * column through columnOf and throws on what it cannot resolve; sortRows then rearranges a list of
 * row numbers while the stored cells stay put, and rowPrecedes judges a single pair. Both walk the
 * keys in written order and let the first that differs decide, so later keys matter only on ties.
 */
#include <algorithm>
#include <cstring>
#include "RecordsetStorage.h"
#include "name_order.h"

namespace db::detail {
namespace {

[[noreturn]] void badSort(const QString& sort, const QString& problem) {
  throw RecordsetError(QStringLiteral("Sort \"%1\": %2").arg(sort, problem).toStdString());
}

template <typename T>
int threeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int columnOf(const Columns& columns, QStringView name) {
  name = name.trimmed();
  // The length test comes first because front() and back() need a non-empty view. Blanks inside
  // the brackets stay part of the name.
  if (name.size() >= 2 && name.front() == u'[' && name.back() == u']') name = name.mid(1, name.size() - 2);
  for (size_t i = 0; i < columns.size(); ++i)
    if (name.compare(columns[i].name(), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

int compareCells(const ColumnStore& column, int rowA, int rowB) {
  const bool nullA = column.isNull(rowA);
  const bool nullB = column.isNull(rowB);
  // A null counts as false and a value as true, so null sorts below value and two nulls tie.
  if (nullA || nullB) return threeWay(!nullA, !nullB);
  switch (column.type()) {
    case FieldType::Text:
      return compareNames(column.text(rowA), column.text(rowB));
    case FieldType::Double:
      return threeWay(column.real(rowA), column.real(rowB));
    case FieldType::Bytes: {
      const QByteArray& a = column.bytes(rowA);
      const QByteArray& b = column.bytes(rowB);
      const int common = std::memcmp(a.constData(), b.constData(), static_cast<size_t>(std::min(a.size(), b.size())));
      // Equal up to the shorter length, the shorter value comes first: "ab" before "abc".
      return common != 0 ? common : threeWay(a.size(), b.size());
    }
    default:
      return threeWay(column.integer(rowA), column.integer(rowB));
  }
}

std::vector<SortKey> parseSort(const QString& sort, const Columns& columns) {
  std::vector<SortKey> keys;
  if (sort.trimmed().isEmpty()) return keys;
  for (QStringView part : QStringView(sort).split(u',')) {
    part = part.trimmed();
    if (part.isEmpty()) badSort(sort, QStringLiteral("a field name is missing"));
    SortKey key;
    // An optional ASC or DESC after the name; a bracketed name may hold blanks.
    const qsizetype lastBlank = part.lastIndexOf(u' ');
    // "[Due Date]" ends in a bracket and is all name; "[Due Date] DESC" splits at its last blank.
    // Unbracketed, "Due Date" throws, as Date is no direction.
    if (lastBlank > 0 && !part.endsWith(u']')) {
      const QStringView direction = part.mid(lastBlank + 1);
      if (direction.compare(u"DESC", Qt::CaseInsensitive) == 0) key.descending = true;
      else if (direction.compare(u"ASC", Qt::CaseInsensitive) != 0)
        badSort(sort, QStringLiteral("\"%1\" is neither ASC nor DESC").arg(direction));
      part = part.left(lastBlank).trimmed();
    }
    key.column = columnOf(columns, part);
    if (key.column < 0) badSort(sort, QStringLiteral("there is no field named %1").arg(part));
    keys.push_back(key);
  }
  return keys;
}

bool rowPrecedes(const Columns& columns, const std::vector<SortKey>& keys, int rowA, int rowB) {
  for (const SortKey& key : keys) {
    const int order = compareCells(columns[static_cast<size_t>(key.column)], rowA, rowB);
    if (order != 0) return key.descending ? order > 0 : order < 0;
  }
  return false;
}

void sortRows(std::vector<int>& rows, const Columns& columns, const std::vector<SortKey>& keys) {
  // Text keys are turned into collation keys once per row, so each comparison is a memcmp.
  std::vector<std::vector<QByteArray>> textKeys(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) {
    const ColumnStore& column = columns[static_cast<size_t>(keys[k].column)];
    if (column.type() != FieldType::Text) continue;
    // The key table is indexed by row number, not by position in the list: rows 7 and 2 need 8
    // slots. An empty list needs none.
    int highest = -1;
    for (const int row : rows) highest = std::max(highest, row);
    textKeys[k].resize(static_cast<size_t>(highest + 1));
    for (const int row : rows)
      if (!column.isNull(row)) textKeys[k][static_cast<size_t>(row)] = nameSortKey(column.text(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    for (size_t k = 0; k < keys.size(); ++k) {
      const ColumnStore& column = columns[static_cast<size_t>(keys[k].column)];
      int order = 0;
      // Other types have no key table, and a null row's slot was never filled, so compareCells
      // settles both.
      if (textKeys[k].empty() || column.isNull(a) || column.isNull(b)) {
        order = compareCells(column, a, b);
      } else {
        order = textKeys[k][static_cast<size_t>(a)].compare(textKeys[k][static_cast<size_t>(b)]);
        // Texts with equal collation keys are told apart by code units, so only identical text
        // passes on to the next key.
        if (order == 0) order = column.text(a).compare(column.text(b), Qt::CaseSensitive);
      }
      if (order != 0) return keys[k].descending ? order > 0 : order < 0;
    }
    return false;
  });
}

}  // namespace db::detail

#include <algorithm>
#include <cstring>
#include "RecordsetStorage.h"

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
  if (name.size() >= 2 && name.front() == u'[' && name.back() == u']') name = name.mid(1, name.size() - 2);
  for (size_t i = 0; i < columns.size(); ++i)
    if (name.compare(columns[i].name(), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

int compareCells(const ColumnStore& column, int rowA, int rowB) {
  const bool nullA = column.isNull(rowA);
  const bool nullB = column.isNull(rowB);
  if (nullA || nullB) return threeWay(!nullA, !nullB);
  switch (column.type()) {
    case FieldType::Text:
      return column.text(rowA).compare(column.text(rowB), Qt::CaseInsensitive);
    case FieldType::Double:
      return threeWay(column.real(rowA), column.real(rowB));
    case FieldType::Bytes: {
      const QByteArray& a = column.bytes(rowA);
      const QByteArray& b = column.bytes(rowB);
      const int common = std::memcmp(a.constData(), b.constData(), static_cast<size_t>(std::min(a.size(), b.size())));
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
  std::stable_sort(rows.begin(), rows.end(),
                   [&](int a, int b) { return rowPrecedes(columns, keys, a, b); });
}

}  // namespace db::detail

#include "listed_row_versions.h"

#include "Command.h"
#include "DbError.h"
#include "Recordset.h"

ListedRowSource everyRowOf(const QString& table, const QString& keyColumn) {
  return {QStringLiteral("SELECT %1, Row_Version FROM %2").arg(keyColumn, table), {}, table, keyColumn, {}, {}, true};
}

void ListedRowVersions::take(const QString& connectionString, const ListedRowSource& source) {
  source_ = source;
  versions_.clear();
  taken_ = false;
  db::Command command(connectionString);
  std::unique_ptr<db::Recordset> rows;
  try {
    rows = command.executeStatement(source.sql, source.params);
  } catch (const db::DbError&) {
    return;
  }
  taken_ = rows != nullptr;
  if (!rows) return;
  const bool linked = !source.linkedTable.isEmpty();
  const int count = rows->rowCountUnfiltered();
  versions_.reserve(static_cast<size_t>(count));
  for (int row = 0; row < count; ++row) {
    const int key = rows->cell(row, 0).toInt();
    db::RowVersions record{{source.table, source.keyColumn, key, rows->cell(row, 1).toLongLong(), source.goneAnsweredByDelete}};
    if (linked)
      record.push_back({source.linkedTable, source.linkedKeyColumn, rows->cell(row, 2).toInt(),
                        rows->cell(row, 3).toLongLong(), source.goneAnsweredByDelete});
    versions_.emplace(key, std::move(record));
  }
}

db::RowVersions ListedRowVersions::of(int key) const {
  if (!taken_ || key == 0) return {};
  const auto found = versions_.find(key);
  if (found != versions_.end()) return found->second;
  return {{source_.table, source_.keyColumn, key, 1, source_.goneAnsweredByDelete}};
}

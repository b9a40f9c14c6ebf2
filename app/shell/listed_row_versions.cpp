/*
 * Keeps the versions that a list's records had when its load began, so that a delete made from a
 * row can compare them. take runs the source's statement and leaves the result sorted by key,
 * which the binary search in of depends on; readAhead sends the same statement and values
 * beforehand. The flag taken_ separates a read that failed, for which of answers nothing, from one
 * that found no rows.
 */
#include "listed_row_versions.h"

#include <algorithm>

#include "Command.h"
#include "DbError.h"
#include "Recordset.h"
#include "read_ahead.h"

// Both names are put into the statement as text, not bound as values, so they must be the
// program's own table and column names.
ListedRowSource everyRowOf(const QString& table, const QString& keyColumn) {
  return {QStringLiteral("SELECT %1, Row_Version FROM %2").arg(keyColumn, table), {}, table, keyColumn, {}, {}, true};
}

void ListedRowVersions::readAhead(db::ReadsAhead& reads, const QString& connectionString, const ListedRowSource& source) {
  reads.statement(connectionString, source.sql, source.params);
}

void ListedRowVersions::take(const QString& connectionString, const ListedRowSource& source) {
  source_ = source;
  listed_.clear();
  taken_ = false;
  db::Command command(connectionString);
  std::unique_ptr<db::Recordset> rows;
  try {
    rows = command.executeStatement(source.sql, source.params);
  } catch (const db::DbError&) {
    return;
  }
  if (!rows) return;
  // Set even when the read found no rows: of then answers version 1 for a key rather than an empty
  // list.
  taken_ = true;
  const bool linked = !source.linkedTable.isEmpty();
  const int count = rows->rowCountUnfiltered();
  listed_.reserve(static_cast<size_t>(count));
  for (int row = 0; row < count; ++row) {
    // Columns 2 and 3 are read just for a source with a linked table, as other statements need not
    // select them.
    listed_.push_back({rows->cell(row, 0).toInt(), rows->cell(row, 1).toInt(), linked ? rows->cell(row, 2).toInt() : 0,
                       linked ? rows->cell(row, 3).toInt() : 0});
  }
  std::sort(listed_.begin(), listed_.end(), [](const Listed& a, const Listed& b) { return a.key < b.key; });
}

db::RowVersions ListedRowVersions::of(int key) const {
  if (!taken_ || key == 0) return {};
  const bool gone = source_.goneAnsweredByDelete;
  const auto found = std::lower_bound(listed_.begin(), listed_.end(), key,
                                      [](const Listed& listed, int wanted) { return listed.key < wanted; });
  // With keys 3 and 7 listed, a search for 5 stops at 7, which differs, so record 5 is given at
  // version 1. Its linked row is left out because no linked key was read for it.
  if (found == listed_.end() || found->key != key) return {{source_.table, source_.keyColumn, key, 1, gone}};
  db::RowVersions record{{source_.table, source_.keyColumn, key, found->version, gone}};
  if (!source_.linkedTable.isEmpty())
    record.push_back({source_.linkedTable, source_.linkedKeyColumn, found->linkedKey, found->linkedVersion, gone});
  return record;
}

/*
 * Takes the database's change mark when a list's load begins and compares it with a later reading,
 * so a list can tell that something was stored in between.
 */
#include "stored_rows_mark.h"

#include <QLineEdit>
#include <QWidget>
#include "Recordset.h"
#include "Sel.h"
#include "globals.h"
#include "outside_waits.h"
#include "row_version.h"

std::optional<std::int64_t> storedRowsMarkNow() {
  std::int64_t mark = 0;
  QString error;
  if (!db::readChangeMark(gCnnStr, mark, error)) return std::nullopt;
  return mark;
}

void readPickRows(vorn::Sel& list, std::function<const db::Recordset*()> read) {
  list.readRows(std::move(read), &storedRowsMarkNow);
}

void reloadWhenGone(QWidget* opened, QWidget* list, std::function<void()> reload) {
  // A widget that is its own list would be gone by the time the reload ran. Passing list as the
  // context also makes Qt drop the connection if the list goes first.
  if (!opened || !list || opened == list) return;
  QObject::connect(opened, &QObject::destroyed, list, [list, reload = std::move(reload)] {
    vorn::postOutsideWaits(list, reload);
  });
}

void StoredRowsMark::take() { mark_ = storedRowsMarkNow(); }

void StoredRowsMark::readAhead(db::ReadsAhead& reads) { db::readChangeMarkAhead(reads, gCnnStr); }

bool StoredRowsMark::moved() const {
  const std::optional<std::int64_t> now = storedRowsMarkNow();
  // A server that does not answer now would fail the load again, and its failure was said.
  if (!now) return false;
  // A mark of 12 at the load and 13 now is a move.
  return !mark_ || *now != *mark_;
}

#pragma once
// What a register or list holds of the rows it shows: the database's change mark as it was when
// its load began (db::readChangeMark). When its window becomes active again, a mark that moved
// meanwhile (a save or delete made here, from the list itself, or at another desk) means the
// list may show what is no longer stored, and it loads again.
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;
namespace db {
class ReadsAhead;
class Recordset;
}  // namespace db
namespace vorn {
class Sel;
}

class StoredRowsMark {
public:
  // At the start of a load.
  void take();
  // The read take makes, sent ahead (with the load's first flight, before its list).
  static void readAhead(db::ReadsAhead& reads);
  // Whether a change was stored since the load began; a list whose load could not read the
  // mark counts as moved once the mark can be read again. While it cannot be read (the server
  // does not answer), nothing counts as moved: a load then would fail again.
  bool moved() const;

private:
  std::optional<std::int64_t> mark_;
};

// The company database's change mark now; nothing while it cannot be read.
std::optional<std::int64_t> storedRowsMarkNow();

// A pick list's rows read through `read` (which keeps the recordset for its screen), and read
// again while the list is open or reopened whenever a change was stored since (vorn::Sel::readRows).
void readPickRows(vorn::Sel& list, std::function<const db::Recordset*()> read);

// Runs `reload` (outside any wait) once `opened`, a screen a list opened from one of its rows,
// has gone, while `list` lives: the list then shows what that screen stored, whichever window
// the workspace activates next.
void reloadWhenGone(QWidget* opened, QWidget* list, std::function<void()> reload);

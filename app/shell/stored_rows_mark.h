#pragma once
// What a register or list holds of the rows it shows: the database's change mark as it was when
// its load began (db::readChangeMark). When its window becomes active again, a mark that moved
// meanwhile (a save or delete made here, from the list itself, or at another desk) means the
// list may show what is no longer stored, and it loads again.
#include <cstdint>
#include <optional>

class StoredRowsMark {
public:
  // At the start of a load.
  void take();
  // Whether a change was stored since the load began; a list whose load could not read the
  // mark counts as moved once the mark can be read again. While it cannot be read (the server
  // does not answer), nothing counts as moved: a load then would fail again.
  bool moved() const;

private:
  std::optional<std::int64_t> mark_;
};

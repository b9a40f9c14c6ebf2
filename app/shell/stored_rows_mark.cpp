#include "stored_rows_mark.h"

#include "globals.h"
#include "row_version.h"

namespace {
std::optional<std::int64_t> markNow() {
  std::int64_t mark = 0;
  QString error;
  if (!db::readChangeMark(gCnnStr, mark, error)) return std::nullopt;
  return mark;
}
}  // namespace

void StoredRowsMark::take() { mark_ = markNow(); }

bool StoredRowsMark::moved() const {
  const std::optional<std::int64_t> now = markNow();
  // A server that does not answer now would fail the load again, and its failure was said.
  if (!now) return false;
  return !mark_ || *now != *mark_;
}

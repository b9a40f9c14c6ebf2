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
  if (!mark_) return true;
  const std::optional<std::int64_t> now = markNow();
  return !now || *now != *mark_;
}

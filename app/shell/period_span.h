#pragma once
// Where a report's dates go when the working period changes under it: the same span of the new
// period, so an open day book or ledger of the year shows the new year, a month the same month.
#include <optional>
#include "DayNumber.h"

struct DaySpan {
  core::DayNumber from = 0;
  core::DayNumber to = 0;
  bool operator==(const DaySpan&) const = default;
};

// The whole old period becomes the whole new one. Any other span moves by the whole months
// between the two periods' first days (by days when those fall on different days of the month),
// a To date on its month's last day staying on the last day of its month, and is held inside the
// new period; none when nothing of it lies there.
std::optional<DaySpan> spanInNewPeriod(DaySpan shown, DaySpan oldPeriod, DaySpan newPeriod);

#pragma once
// The company's last entry date as the database has it. Opening a company takes it from the
// latest voucher that stands; each save moves it up to its own date, never back; and a report
// that opens on its default period first asks the database again, so it holds what other
// desks stored meanwhile.
#include "DayNumber.h"

namespace company {

// Moves the open company's last entry date up to the latest standing voucher's date. A read
// that fails leaves the date as it was: the report opens on it and says its own failures.
void takeLatestEntryDay();

// The day a report opened on its defaults runs to or stands on: the last entry date kept inside
// the working period (gCompany->lDo()), once the database was asked for it.
core::DayNumber defaultReportDay();

}  // namespace company

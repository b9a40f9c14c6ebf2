#pragma once
// The report screens' loads as the user waits for them (the query, the sort, the figures and
// the grid, file or pages), each with the floor of its query: one statement returning the same
// rows. Used by the loan report benchmark.
#include <vector>
#include "loan_report_cases.h"
#include "screen_case.h"

namespace devtools {

// The cases on one book, each within 2x of its floor but the daily list over the whole year
// (information only). Checks first that every floor returns the rows of its query (BookError).
std::vector<ScreenCase> reportScreenCases(const ReportArguments& book);

}  // namespace devtools

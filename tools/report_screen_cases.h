#pragma once
// The report screens' loads as the user waits for them (the query, the sort, the figures and
// the grid, file or pages), each with the floor of its query: one statement returning the same
// rows. Used by the loan report benchmark.
#include <functional>
#include <vector>
#include "loan_report_cases.h"

namespace devtools {

struct ScreenCase {
  const char* name;
  // The whole load; answers the rows it showed, wrote or printed.
  std::function<int(const ReportArguments&)> load;
  // The query's floor, kept agreeing with the query the load runs.
  ReportCase floor;
  bool information = false;  // measured without a target
};

const std::vector<ScreenCase>& screenCases();

}  // namespace devtools

#pragma once
// How a person reaches each report from the menu: the steps up to the key that starts the
// timed load, and that key; and the statements its screen reads, for its floor.
#include <functional>
#include <vector>
#include <QString>

#include "book_facts.h"
#include "gath_run.h"

namespace screentiming {

struct ReportWalk {
  QString name;    // as printed: DayBookYear, LedgerCashYear, ...
  QString screen;  // the report screen's name (the probe's marks name it)
  // Opens the report and fills its choices; false, with the reason on standard error, when a
  // step did not come as expected.
  std::function<bool(GathRun&, const BookFacts&)> prepare;
  // The key that starts the load.
  std::function<void(GathRun&)> start;
  // The rows the load reads, as its screen asks for them (the same calls and arguments).
  std::function<QStringList(const BookFacts&)> floorReads;
};

const std::vector<ReportWalk>& reportWalks();

// Company > Select, the company typed and opened, the user and branch chosen: the menus on.
bool openCompany(GathRun& run, const BookFacts& facts);

}  // namespace screentiming

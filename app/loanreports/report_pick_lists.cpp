/*
 * Opens the shared pick list under an option box, with its title, place, rows and refresh moments
 * chosen by screen and pick. A table holds the differences, reportPickSetup looks up the entry,
 * reportPickRows reads the records, and showReportPick carries the steps out in a fixed order. The
 * records go back to the caller, who has to keep them alive while the list uses them.
 */
#include "report_pick_lists.h"
#include "Recordset.h"
#include "report_branch.h"
#include "Sel.h"
#include "Txt.h"
#include "clsAccArea.h"
#include "clsBranch.h"
#include "clsGroupMaster.h"
#include "clsLedger.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "globals.h"

namespace loanreports {
namespace {

constexpr int AgentKind = 30;

struct PickRow {
  ReportScreen screen;
  ReportPick pick;
  ReportPickSetup setup;
};

using S = ReportScreen;
using P = ReportPick;
using R = RefreshAt;

// The values after the title are left, top, height and width in that order, then pick mode, column
// count and refresh moment. The collection sheet has no Party and no Agent entry, so a request for
// either finds no set-up.
const PickRow PickTable[] = {
    {S::CollectionList, P::Area, {QStringLiteral("Area List"), 1275, 1635, 1260, 3000, false, {}, R::BeforePlacing}},
    {S::PendingReport, P::Area, {QStringLiteral("Area List"), 1275, 270, 1260, 3120, false, {}, R::BeforePlacing}},
    {S::CollectionSheet, P::Area, {QStringLiteral("Area List"), 3525, 4200, 1260, 3630, true, 1, R::None}},
    {S::CollectionList, P::Party, {QStringLiteral("Party List"), 1275, 360, 1260, 3000, false, {}, R::AfterRows}},
    {S::PendingReport, P::Party, {QStringLiteral("Party List"), 1275, 585, 1260, 3120, false, {}, R::AfterRows}},
    {S::CollectionList, P::WeekDays, {QStringLiteral("Week Days"), 3210, 1005, 1260, 1065, false, {}, R::BeforePlacing}},
    {S::PendingReport, P::WeekDays, {QStringLiteral("Week Days"), 3060, 1200, 1260, 1320, false, {}, R::BeforePlacing}},
    {S::CollectionSheet, P::WeekDays,
     {QStringLiteral("Week Days"), 5820, 3600, 1005, 1335, true, {}, R::BeforePlacingAndAfterRows}},
    {S::CollectionList, P::Group, {QStringLiteral("Group List.."), 1275, 675, 1260, 3000, true, {}, R::None}},
    {S::PendingReport, P::Group, {QStringLiteral("Group List.."), 1275, 900, 1260, 3120, true, {}, R::None}},
    {S::CollectionSheet, P::Group, {QStringLiteral("Group List.."), 3525, 2970, 1260, 3630, true, {}, R::None}},
    {S::CollectionList, P::Agent, {QStringLiteral("Agent List"), 1275, 1005, 1260, 3000, true, 1, R::AfterShown}},
    {S::PendingReport, P::Agent, {QStringLiteral("Agent List"), 1275, 1200, 1260, 3120, true, 1, R::AfterShown}},
};

}  // namespace

// Searches the table from the top and returns a copy of the first match; each screen and pick
// stands there once, so the order of the entries does not matter.
std::optional<ReportPickSetup> reportPickSetup(ReportScreen screen, ReportPick pick) {
  for (const PickRow& row : PickTable)
    if (row.screen == screen && row.pick == pick) return row.setup;
  return std::nullopt;
}

std::unique_ptr<db::Recordset> reportPickRows(ReportScreen screen, ReportPick pick) {
  const bool sheet = screen == ReportScreen::CollectionSheet;
  switch (pick) {
    case ReportPick::Area:
      return clsAccArea().ListForPick(false, 0, gCnnStr, sheet, sheet ? 0 : reportBranchSno());
    case ReportPick::Party:
      return clsPartyMaster().SelectionList(gCnnStr, reportBranchSno());
    case ReportPick::WeekDays:
      return clsAccArea::WeekDays(true);
    case ReportPick::Group:
      return clsGroupMaster().SelectionList(gCnnStr, screen != ReportScreen::CollectionList, 0);
    case ReportPick::Agent:
      return clsLedger().PickList(gCnnStr, AgentKind, 0, 0, false, true);
  }
  // Reached just by a value outside the enum, since each named pick returns from its own case.
  return nullptr;
}

std::unique_ptr<db::Recordset> showReportPick(vorn::Sel& sel, vorn::Txt& box, ReportScreen screen, ReportPick pick) {
  const std::optional<ReportPickSetup> setup = reportPickSetup(screen, pick);
  // A pick without a set-up stops here, before the list is touched or any records are read.
  if (!setup) return nullptr;
  const RefreshAt refresh = setup->refresh;
  sel.setTarget(&box);
  // A false pick mode or an empty column count makes no call, so the list's own setting stands.
  if (setup->pickMode) sel.setPickMode(true);
  if (setup->columnCount) sel.setColumnCount(*setup->columnCount);
  sel.setTitle(setup->title);
  // At most two of the three refresh places run for one entry. Collection sheet weekdays refresh
  // here and again once the rows are set, while agents refresh after the list is on show.
  if (refresh == RefreshAt::BeforePlacing || refresh == RefreshAt::BeforePlacingAndAfterRows) sel.Refresh();
  clsUtility::PlaceList(&sel, setup->left, setup->top, setup->height, setup->width);
  std::unique_ptr<db::Recordset> rows = reportPickRows(screen, pick);
  // The list is handed a bare pointer and `rows` stays the owner, so a caller that dropped the
  // result would destroy the records under an open list.
  sel.setRowSource(rows.get());
  if (refresh == RefreshAt::AfterRows || refresh == RefreshAt::BeforePlacingAndAfterRows) sel.Refresh();
  sel.show();
  sel.raise();
  if (refresh == RefreshAt::AfterShown) sel.Refresh();
  return rows;
}

}  // namespace loanreports

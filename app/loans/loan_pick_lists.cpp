#include "loan_pick_lists.h"
#include <algorithm>
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "clsAccArea.h"
#include "clsBranch.h"
#include "clsGroupMaster.h"
#include "clsLedger.h"
#include "clsPartyMaster.h"
#include "globals.h"

namespace {
constexpr int AgentGroup = 30;
constexpr int ListWidth = 320;
constexpr int ListHeight = 180;
}  // namespace

LoanPickList loanPickList(LoanPick pick, bool forSelection) {
  switch (pick) {
    case LoanPick::Party:
      return {QStringLiteral("Party List"), clsPartyMaster().SelectionList(gCnnStr, gBranch->BranchSno())};
    case LoanPick::Area:
      return {QStringLiteral("Area List"), clsAccArea().ListForPick(false, 0, gCnnStr, forSelection, gBranch->BranchSno())};
    case LoanPick::WeekDays:
      return {QStringLiteral("Week Days"), clsAccArea::WeekDays(forSelection)};
    case LoanPick::PaidBy:
      return {QStringLiteral("Ledger List"), clsLedger().PickListFiltered(gCnnStr, 0, false)};
    case LoanPick::Agent:
      return {QStringLiteral("Agent List"), clsLedger().PickList(gCnnStr, AgentGroup, 0, 0, false, true)};
    case LoanPick::Group:
      return {QStringLiteral("Group List.."), clsGroupMaster().SelectionList(gCnnStr, false, 0)};
  }
  return {};
}

void showPickList(vorn::Sel& sel, vorn::Txt& box, const LoanPickList& list) {
  sel.setTarget(&box);
  sel.setTitle(list.title);
  sel.setRowSource(list.rows.get());
  const QPoint under = box.mapTo(sel.parentWidget(), QPoint(0, box.height() + 1));
  sel.setGeometry(under.x(), under.y(), std::max(box.width(), ListWidth), ListHeight);
  sel.show();
  sel.raise();
  sel.Refresh();
}

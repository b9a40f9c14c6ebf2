/*
 * Reads the rows for a loan screen's pick list and shows the list beneath the box it serves.
 * loanPickList maps each kind of pick to its title and reader, and readBy gives them a common
 * result of rows or a failure text. One showPickList overload shows rows the caller has already
 * read. The other registers a reader that can run again while the list is open, and keeps the rows
 * in the caller's holder.
 */
#include "loan_pick_lists.h"
#include <algorithm>
#include <memory>
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "clsAccArea.h"
#include "clsBranch.h"
#include "clsGroupMaster.h"
#include "clsLedger.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "globals.h"
#include "stored_rows_mark.h"

namespace {
constexpr int AgentGroup = 30;
constexpr int ListWidth = 320;
constexpr int ListHeight = 180;

// The list read by an object, with the object's failure text when it could not be.
template <typename Object, typename Read, typename Failure>
LoanPickList readBy(const QString& title, Read read, Failure failure) {
  // The reading object lives only for this call, so its failure text is copied into the list
  // before it goes.
  Object object;
  LoanPickList list{title, read(object), {}};
  if (!list.rows) list.failure = failure(object);
  return list;
}

}  // namespace

LoanPickList loanPickList(LoanPick pick, bool forSelection) {
  // The classes name their failure text differently; these two adapters let readBy treat them
  // alike.
  const auto sqlError = [](const auto& object) { return object.SQLError(); };
  const auto errorText = [](const auto& object) { return object.ErrorText(); };
  switch (pick) {
    case LoanPick::Party:
      return readBy<clsPartyMaster>(QStringLiteral("Party List"),
                                    [](clsPartyMaster& o) { return o.SelectionList(gCnnStr, gBranch->BranchSno()); }, sqlError);
    case LoanPick::Area:
      return readBy<clsAccArea>(
          QStringLiteral("Area List"),
          [&](clsAccArea& o) { return o.ListForPick(false, 0, gCnnStr, forSelection, gBranch->BranchSno()); }, errorText);
    case LoanPick::WeekDays:
      return {QStringLiteral("Week Days"), clsAccArea::WeekDays(forSelection), {}};
    case LoanPick::PaidBy:
      return readBy<clsLedger>(QStringLiteral("Ledger List"), [](clsLedger& o) { return o.PickListFiltered(gCnnStr, 0, false); },
                               errorText);
    case LoanPick::Agent:
      return readBy<clsLedger>(QStringLiteral("Agent List"),
                               [](clsLedger& o) { return o.PickList(gCnnStr, AgentGroup, 0, 0, false, true); }, errorText);
    case LoanPick::Group:
      return readBy<clsGroupMaster>(QStringLiteral("Group List.."),
                                    [](clsGroupMaster& o) { return o.SelectionList(gCnnStr, false, 0); }, sqlError);
  }
  // Reached only for a value outside the enum: null rows with no failure text, which toldUnread
  // does not treat as a failed read.
  return {};
}

namespace {

void showUnder(vorn::Sel& sel, const vorn::Txt& box) {
  // The box's position is expressed in the coordinates of the list's parent, so that parent must
  // contain the box. The list is at least 320 wide but grows with a wider box: 500 stays 500.
  const QPoint under = box.mapTo(sel.parentWidget(), QPoint(0, box.height() + 1));
  sel.setGeometry(under.x(), under.y(), std::max(box.width(), ListWidth), ListHeight);
  sel.show();
  sel.raise();
  sel.Refresh();
}

// A list that could not be read is hidden and its failure said, rather than shown empty.
bool toldUnread(vorn::Sel& sel, const db::Recordset* rows, const QString& failure) {
  if (rows || failure.isEmpty()) return false;
  sel.hide();
  clsUtility::ShowMessage(failure, 1);
  return true;
}

}  // namespace

void showPickList(vorn::Sel& sel, vorn::Txt& box, const LoanPickList& list) {
  if (toldUnread(sel, list.rows.get(), list.failure)) return;
  sel.setTarget(&box);
  sel.setTitle(list.title);
  // Only a bare pointer is handed over; the rows still belong to the caller's LoanPickList.
  sel.setRowSource(list.rows.get());
  showUnder(sel, box);
}

void showPickList(vorn::Sel& sel, vorn::Txt& box, LoanPick pick, bool forSelection,
                  std::unique_ptr<db::Recordset>& rows) {
  sel.setTarget(&box);
  // The list keeps its reader for the reads made while it is open; the last failure outlives
  // this call with it.
  auto failure = std::make_shared<QString>();
  // The reader refers to sel and rows by reference, so both must live as long as it can be called.
  readPickRows(sel, [&sel, &rows, failure, pick, forSelection] {
    LoanPickList list = loanPickList(pick, forSelection);
    sel.setTitle(list.title);
    // Assigning here frees the previous recordset, so pointers taken from an earlier read are no
    // longer valid.
    rows = std::move(list.rows);
    *failure = list.failure;
    return rows.get();
  });
  if (toldUnread(sel, rows.get(), *failure)) return;
  showUnder(sel, box);
}

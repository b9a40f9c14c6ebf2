/*
 * Fills and places the screen's one pick list, which the header boxes and the Party Name cell take
 * turns using. The member listRows_ holds the rows behind the list, so that chosenLoan() can go
 * back to the row picked, and loanListShown_ tells a loan list from the others.
 */
#include "receipt_entry_lists.h"
#include "EditGrid.h"
#include "Recordset.h"
#include "Sel.h"
#include "clsBranch.h"
#include "clsLoanLedger.h"
#include "globals.h"
#include "loan_pick_lists.h"
#include "stored_rows_mark.h"

namespace receipt {

// Defined here because deleting the recordset needs its complete type, which the header only
// declares.
EntryLists::~EntryLists() = default;

void EntryLists::hide() {
  if (!state_.sel->isVisible()) return;
  state_.sel->hide();
  state_.sel->Reset();
  loanListShown_ = false;
}

void EntryLists::ShowAgentPickList() { showUnderBox(AgentBox); }
void EntryLists::ShowAreaPickList() { showUnderBox(AreaBox); }
void EntryLists::ShowWeekDays() { showUnderBox(DayBox); }

void EntryLists::showUnderBox(int index) {
  const LoanPick pick = index == AgentBox ? LoanPick::Agent : index == AreaBox ? LoanPick::Area : LoanPick::WeekDays;
  state_.sel->setPickMode(index == AgentBox);
  showPickList(*state_.sel, *state_.txt[index], pick, index != AgentBox, listRows_);
  // The rows are now agents, areas or days, which chosenLoan() must not read as loans.
  loanListShown_ = false;
}

void EntryLists::ShowLoanPickList() {
  vorn::Sel& sel = *state_.sel;
  vorn::EditGrid& ed = *state_.ed;
  sel.setPickMode(false);
  sel.setTarget(ed.Editor());
  sel.setTitle(QString());
  readPickRows(sel, [this] {
    listRows_ = clsLoanLedger().SelectionListLive(gCnnStr, 0, 0, state_.loanType, state_.gathDay, state_.areaSno,
                                                  gBranch->BranchSno(), state_.receiptDate(), state_.alterSno);
    return listRows_.get();
  });
  sel.setColumnCount(2);
  sel.setColumn(0, QStringLiteral("Party Name"), 3000, 0);
  sel.setColumn(1, QStringLiteral("Serial"), 900, 0);
  const QPoint under = ed.Editor()->mapTo(state_.screen, QPoint(0, ed.Editor()->height() + 1));
  sel.setGeometry(under.x(), under.y(), 420, 180);
  sel.show();
  sel.raise();
  sel.Refresh();
  loanListShown_ = true;
}

std::optional<LoanFigures> EntryLists::chosenLoan() {
  const int current = state_.sel->currentRow();
  if (!loanListShown_ || !state_.sel->isVisible() || !listRows_ || current < 0) return std::nullopt;
  // The list counts its rows from 0 and the recordset from 1, so the list's row 0 is position 1.
  listRows_->setAbsolutePosition(current + 1);
  return LoanFigures::fromRow(*listRows_);
}

}  // namespace receipt

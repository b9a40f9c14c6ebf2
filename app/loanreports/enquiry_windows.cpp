/*
 * Opens the summary and history windows, shared or new. Properties are set before showScreen, so a
 * window's first load already finds them.
 */
#include "enquiry_windows.h"
#include "frmLoanPartyHistory.h"
#include "frmLoanSummary.h"
#include "later_screens.h"
#include "screen_host.h"

void ShowLoanSummary(int loanSno, core::DayNumber asOn) {
  auto& summary = sharedScreen<frmLoanSummary>();
  summary.setLoanSno(loanSno);
  summary.setAsOn(asOn);
  showScreen(&summary);
}

// No as-on day is passed, so the new window keeps its own.
void OpenNewLoanSummary(int loanSno) {
  auto& summary = newScreen<frmLoanSummary>();
  summary.setLoanSno(loanSno);
  showScreen(&summary);
}

void ShowPartyHistory(int partySno, core::DayNumber asOn) {
  auto& history = sharedScreen<frmLoanPartyHistory>();
  history.setPartySno(partySno);
  history.setAsOn(asOn);
  showScreen(&history);
}

void OpenNewPartyHistory(int partySno) {
  auto& history = newScreen<frmLoanPartyHistory>();
  history.setPartySno(partySno);
  showScreen(&history);
}

// Clears the slot alone; the window itself is not deleted here.
void forgetSharedLoanSummary() { sharedScreenSlot<frmLoanSummary>() = nullptr; }

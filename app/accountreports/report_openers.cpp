/*
 * Opens the account report windows and hands them what to show. An opener gets its window from
 * windowOf, passes the selection through setters, has an already open window retarget itself where
 * the new selection must take effect, and shows it last. The selection helpers settle the period
 * of a ledger report from the company's year and the default report day. Opening the voucher
 * behind a row goes through a table of functions shared by all callers.
 */
#include "report_openers.h"
#include "basekit_error.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsUtility.h"
#include "frmAccDayBook.h"
#include "frmBalanceSheet.h"
#include "frmLedgerDaily.h"
#include "frmLedgerMonthly.h"
#include "frmLedgerVoucher.h"
#include "frmOutStandingGroup.h"
#include "frmOutStandingLedger.h"
#include "frmProfitLoss.h"
#include "frmTrialBalance.h"
#include "globals.h"
#include "later_screens.h"
#include "modColFunction.h"
#include "report_branch.h"
#include "screen_host.h"
#include "report_connection.h"
#include "working_period.h"
#include "latest_entry_day.h"

namespace accountreports {
namespace {

// The shared or a new window of a screen; a closing window of the screen releases the shared
// one. Answers whether the window was already open (and so must take the selection itself).
template <class T>
T& windowOf(Window window, bool& wasOpen) {
  // Window::New skips the lookup, so wasOpen stays false and the caller gets a window of its own
  // even while the shared one is open.
  T* open = window == Window::Shared ? openSharedScreen<T>() : nullptr;
  wasOpen = open != nullptr;
  T& screen = open ? *open : window == Window::Shared ? sharedScreen<T>() : newScreen<T>();
  return screen;
}

}  // namespace

// The period set here is provisional: fromFirstTransaction stays set until
// resolveFirstTransactionPeriod replaces both dates.
LedgerSelection accountBookSelection(int ledSno, const QString& ledName) {
  LedgerSelection selection;
  selection.ledSno = ledSno;
  selection.ledName = ledName;
  selection.fromDt = gCompany->YearFrom();
  selection.toDt = company::defaultReportDay();
  selection.fromFirstTransaction = true;
  return selection;
}

void resolveFirstTransactionPeriod(LedgerSelection& selection) {
  clsLedger ledger;
  const QVariant first = ledger.FirstTransDate(reportCnnStr(), selection.ledSno);
  // Checked before the value is used, since a failed lookup could otherwise pass for a ledger
  // without transactions. The selection is still unchanged when this throws.
  if (!ledger.ErrorText().isEmpty()) throw basekit::Error(ledger.ErrorText());
  selection.fromDt = first.isNull() || first.toInt() == 0 ? gCompany->YearFrom() : clsUtility::PeriodStart(first.toInt());
  const core::DayNumber last = company::defaultReportDay();
  // A first transaction after the default report day would put the end before the start. With a
  // start of day 120 and a last day of 100, the end becomes PeriodEnd(120) instead.
  selection.toDt = last < selection.fromDt ? clsUtility::PeriodEnd(selection.fromDt) : last;
  selection.fromFirstTransaction = false;
}

// When the changed period yields no span, the selection falls back to the year's start and the
// default report day. yearFrom is reset in both cases.
void takeChangedPeriod(LedgerSelection& selection) {
  const std::optional<DaySpan> span = spanInChangedPeriod({selection.fromDt, selection.toDt});
  selection.fromDt = span ? span->from : gCompany->YearFrom();
  selection.toDt = span ? span->to : company::defaultReportDay();
  selection.yearFrom = 0;
}

void showLedgerVoucher(const LedgerSelection& selection, Window window) {
  bool wasOpen = false;
  auto& screen = windowOf<frmLedgerVoucher>(window, wasOpen);
  screen.setSelection(selection);
  // Has to come after setSelection, so that an open window turns to the new selection and not the
  // one it had.
  if (wasOpen) screen.retarget();
  showScreen(&screen);
}

void showLedgerDaily(const LedgerSelection& selection, Window window) {
  bool wasOpen = false;
  auto& screen = windowOf<frmLedgerDaily>(window, wasOpen);
  screen.setSelection(selection);
  if (wasOpen) screen.retarget();
  showScreen(&screen);
}

void showLedgerMonthly(const LedgerSelection& selection, Window window) {
  bool wasOpen = false;
  auto& screen = windowOf<frmLedgerMonthly>(window, wasOpen);
  screen.setSelection(selection);
  if (wasOpen) screen.retarget();
  showScreen(&screen);
}

void showLedgerOutstanding(int ledSno, const QString& ledName, Window window, core::DayNumber fromDt,
                           core::DayNumber toDt) {
  bool wasOpen = false;
  auto& screen = windowOf<frmOutStandingLedger>(window, wasOpen);
  screen.setLedSno(ledSno);
  screen.setLedName(ledName);
  // A single ledger's bills use 0 for both settings; showPendingBills passes 2 here and names no
  // ledger.
  screen.setAdjNature(0);
  screen.setOutStandingType(0);
  screen.setHandedPeriod(fromDt, toDt);
  if (wasOpen) screen.retarget();
  showScreen(&screen);
}

// The selection's ledSno and ledName carry the group here, not a ledger. The window is always a
// new one, so wasOpen needs no test.
void showGroupTrialBalance(const LedgerSelection& group, bool showClsStock) {
  bool wasOpen = false;
  auto& screen = windowOf<frmTrialBalance>(Window::New, wasOpen);
  screen.setBranchSno(group.branchSno);
  screen.setBranchName(group.branchName);
  screen.setFromDt(group.fromDt);
  screen.setToDt(group.toDt);
  screen.setGrpSno(group.ledSno);
  screen.setLedName(group.ledName);
  screen.setShowClsStock(showClsStock);
  showScreen(&screen);
}

namespace {
// The menu's shared window of a report for the report branch; an open one comes forward with
// the branch set again, not reloaded.
template <class Report>
void showForReportBranch() {
  bool wasOpen = false;
  auto& screen = windowOf<Report>(Window::Shared, wasOpen);
  screen.setBranchSno(reportBranchSno());
  screen.setBranchName(reportBranchName());
  showScreen(&screen);
}
}  // namespace

void showTrialBalance() { showForReportBranch<frmTrialBalance>(); }

// Sets the branch but no dates, while showGroupSummary sets the whole company year and no branch;
// both leave the rest as the new window has it.
void showGroupBook(int grpSno, const QString& caption) {
  bool wasOpen = false;
  auto& screen = windowOf<frmTrialBalance>(Window::New, wasOpen);
  screen.setBranchSno(reportBranchSno());
  screen.setBranchName(reportBranchName());
  screen.setGrpSno(grpSno);
  screen.setTitleCaption(caption);
  showScreen(&screen);
}

void showGroupSummary(int grpSno, const QString& name) {
  bool wasOpen = false;
  auto& screen = windowOf<frmTrialBalance>(Window::New, wasOpen);
  screen.setFromDt(gCompany->YearFrom());
  screen.setToDt(gCompany->YearTo());
  screen.setGrpSno(grpSno);
  screen.setLedName(name);
  screen.setTitleCaption(QStringLiteral("   Group Summary ( ") + name + QStringLiteral(" )"));
  showScreen(&screen);
}

void showPendingBills(int outstandingType) {
  bool wasOpen = false;
  auto& screen = windowOf<frmOutStandingLedger>(Window::New, wasOpen);
  screen.setAdjNature(2);
  screen.setOutStandingType(outstandingType);
  showScreen(&screen);
}

void showGroupOutstanding(int grpSno, const QString& groupName, int grpLevel, core::DayNumber fromDt,
                          core::DayNumber toDt) {
  bool wasOpen = false;
  auto& screen = windowOf<frmOutStandingGroup>(Window::New, wasOpen);
  screen.setGrpSno(grpSno);
  screen.setGroupName(groupName);
  screen.setGrpLevel(grpLevel);
  screen.setHandedPeriod(fromDt, toDt);
  showScreen(&screen);
}

void showDayBook() { showForReportBranch<frmAccDayBook>(); }

// Retargets an open shared window, unlike showMenuProfitLoss, because the branch and dates handed
// over may differ from those it was loaded with.
void showProfitLoss(int branchSno, const QString& branchName, core::DayNumber fromDt, core::DayNumber toDt) {
  bool wasOpen = false;
  auto& screen = windowOf<frmProfitLoss>(Window::Shared, wasOpen);
  screen.setBranchSno(branchSno);
  screen.setBranchName(branchName);
  screen.setFromDt(fromDt);
  screen.setToDt(toDt);
  if (wasOpen) screen.retarget();
  showScreen(&screen);
}

void showMenuProfitLoss() { showForReportBranch<frmProfitLoss>(); }

void showMenuBalanceSheet() { showForReportBranch<frmBalanceSheet>(); }

// Built on the first call and kept until the program ends. The reference is writable, so a
// function replaced in it serves every later openVoucherOfRow call.
OutsideOpeners& outsideOpeners() {
  static OutsideOpeners openers{OpenLoanVoucher, OpenAccVoucherEntry, OpenLedgerAlter, EmptyDrillDown};
  return openers;
}

// A non-zero refNo decides for the loan voucher and masSno is then ignored: refNo 12 opens by 12,
// while refNo 0 with masSno 57 opens the account voucher by 57.
void openVoucherOfRow(int vchType, int masSno, int refNo) {
  if (refNo != 0)
    outsideOpeners().loanVoucher(refNo, vchType);
  else
    outsideOpeners().accVoucher(masSno);
}

}  // namespace accountreports

// Takes plain values from callers outside the namespace and always opens a new window, so a shared
// one already open keeps its selection. Fields not set here keep the defaults of LedgerSelection.
void OpenLedgerVoucher(int ledSno, const QString& ledName, core::DayNumber fromDt, core::DayNumber toDt) {
  accountreports::LedgerSelection selection;
  selection.ledSno = ledSno;
  selection.ledName = ledName;
  selection.fromDt = fromDt;
  selection.toDt = toDt;
  accountreports::showLedgerVoucher(selection, accountreports::Window::New);
}

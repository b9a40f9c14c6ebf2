#pragma once
// Opening one account report from another, in one place per target: every property is set,
// then the window is shown. A shared window that is already open takes the new selection (its
// title, name label, period boxes and rows) and comes to the front.
#include <functional>
#include <QString>
#include "DayNumber.h"

namespace accountreports {

// The ledger or group and period a summary or voucher list shows.
struct LedgerSelection {
  bool isGrp = false;
  int ledSno = 0;
  QString ledName;
  core::DayNumber fromDt = 0;
  core::DayNumber toDt = 0;
  core::DayNumber yearFrom = 0;
  int branchSno = 0;
  QString branchName;
  // The period starts with the month of the ledger's first transaction: the book reads that
  // date as it loads, under its progress (fromDt and toDt stand for the year until then).
  bool fromFirstTransaction = false;
};

enum class Window { Shared, New };

// The account book of a ledger picked in the record-choice prompt, over the period
// resolveFirstTransactionPeriod gives it.
LedgerSelection accountBookSelection(int ledSno, const QString& ledName);
// From the first day of the month of the ledger's first transaction (the company's year start
// when it has none) to the last entry date, or to the end of that month when the last entry
// date lies before it. Throws basekit::Error when the date cannot be read.
void resolveFirstTransactionPeriod(LedgerSelection& selection);
// After a change of the working period: the same span of the new period (spanInChangedPeriod),
// else the new period's start to its last entry date, as a book opens.
void takeChangedPeriod(LedgerSelection& selection);

void showLedgerVoucher(const LedgerSelection& selection, Window window);
void showLedgerDaily(const LedgerSelection& selection, Window window);
void showLedgerMonthly(const LedgerSelection& selection, Window window);

// One ledger's bills (outstanding type 0); with a period (from a group outstanding) the window
// keeps it instead of the company's year start to last entry date.
void showLedgerOutstanding(int ledSno, const QString& ledName, Window window, core::DayNumber fromDt = 0,
                           core::DayNumber toDt = 0);
// The receivables (1) or payables (2) list, a new window.
void showPendingBills(int outstandingType);
void showGroupOutstanding(int grpSno, const QString& groupName, int grpLevel, core::DayNumber fromDt = 0,
                          core::DayNumber toDt = 0);
// The day book's shared window for the current branch.
void showDayBook();

// A new trial balance window on one group (a group summary), as the statements drill into a
// group row: the group's serial in ledSno, its name, period and branch, and whether the closing
// stock is shown.
void showGroupTrialBalance(const LedgerSelection& group, bool showClsStock);
// The menu's trial balance: the shared window for the current branch (an open one comes forward
// with the branch set again, not reloaded).
void showTrialBalance();
// A new group summary for the current branch under the caller's caption: the cash book (22) and
// the bank book (23).
void showGroupBook(int grpSno, const QString& caption);
// The group summary the record-choice prompt opens: the company's year, every branch.
void showGroupSummary(int grpSno, const QString& name);

// The profit and loss statement's shared window on a branch and period, as the balance sheet
// hands them; an open window shows the new selection and keeps its view.
void showProfitLoss(int branchSno, const QString& branchName, core::DayNumber fromDt, core::DayNumber toDt);
// The menu's statements: the shared window for the current branch, as the menu's trial balance
// opens (an open one comes forward with the branch set again, not reloaded), so the statements
// and the trial balance of one menu show one branch and one opening difference.
void showMenuProfitLoss();
void showMenuBalanceSheet();

// Where the reports open what lies outside them: the loan and receipt entries, voucher entry
// and the ledger and group masters. Tests put recorders in their place.
struct OutsideOpeners {
  std::function<void(int refNo, int vchType)> loanVoucher;
  std::function<void(int masSno)> accVoucher;
  std::function<void(bool isGroup, int sno)> ledgerAlter;
  // A statement row that is neither group nor ledger (EmptyDrillDown): the period and stock date.
  std::function<void(core::DayNumber fromDt, core::DayNumber toDt, core::DayNumber stockDt)> emptyDrillDown;
};
OutsideOpeners& outsideOpeners();

// The voucher behind a list row: a posted voucher (refNo not 0) in the loan or receipt entry
// that posted it, any other in a new voucher entry window.
void openVoucherOfRow(int vchType, int masSno, int refNo);

}  // namespace accountreports

// The shell's OpenLedgerVoucher (later_screens.h), the bank reconciliation statement's
// drill-down, is defined with these openers: the ledger's voucher list in a new window.

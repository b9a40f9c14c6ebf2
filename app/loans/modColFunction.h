#pragma once
// The loan helpers other subsystems call: the due schedule, a new branch's default series, the voucher print
// styles, opening a loan or receipt from its voucher and ledger balances by book. The branch
// settings load and the clean-up of invalid loan vouchers keep their own homes; this header
// brings them along so callers include one file.
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "branch_setup.h"
#include "due_schedule.h"
#include "invalid_col_vouchers.h"

// Gives a new branch its default accounts data, then its "Main" loan payment and receipt
// series and photo-folder row. Inside the caller's transaction scope both join it. Throws
// basekit::Error with the builder's text when either fails.
void AddBranchVoucherSeries(const QString& Cnnstr, int Sno);

// The voucher print styles as a choice list.
QString PrintStyleList();

// Opens a new loan entry (type 12) or receipt entry (type 13) altering the record with this
// number; any other voucher type opens nothing.
void OpenLoanVoucher(int AlterSno, int VchTypeSno);

// The ledger's balance as on AsOnDt in a branch and book. Ledger 3 counts from FromDt, every
// other ledger from the company's year start. Throws basekit::Error with the engine's text.
core::Money GetLedgerBalance(int LedSno, core::DayNumber AsOnDt, core::DayNumber FromDt, int BranchSno,
                             int AccountsType);

// What the statements call on Enter over a row whose amount is 0: nothing.
void EmptyDrillDown(core::DayNumber FromDt, core::DayNumber ToDt, core::DayNumber AsOnDt);

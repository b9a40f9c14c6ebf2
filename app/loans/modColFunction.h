#pragma once
// The loan helpers other subsystems call: the due schedule, a new branch's default series, the voucher print
// styles, opening a loan or receipt from its voucher and ledger balances by book. The branch
// settings load and the clean-up of invalid loan vouchers keep their own homes; this header
// brings them along so callers include one file.
#include <functional>
#include <memory>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "Recordset.h"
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

// The account books and statements of the open company in the book view in force at the call;
// OpeningBalance receives the opening shown above the rows. Each throws basekit::Error with the
// engine's text when the query fails.
std::unique_ptr<db::Recordset> GetLedgerVoucherData(bool IsGrp, int LedSno, core::DayNumber FromDt,
                                                    core::DayNumber ToDt, core::DayNumber YearFrom, int BranchSno,
                                                    core::Money& OpeningBalance);
// The same book read a piece at a time, each piece handed to `piece` in order once the opening is
// read: a year's book is never held whole.
void ReadLedgerVoucherData(bool IsGrp, int LedSno, core::DayNumber FromDt, core::DayNumber ToDt,
                           core::DayNumber YearFrom, int BranchSno, core::Money& OpeningBalance,
                           const std::function<void(db::Recordset&)>& piece);
std::unique_ptr<db::Recordset> GetLedgerDailyData(bool IsGrp, int LedSno, core::DayNumber FromDt,
                                                  core::DayNumber ToDt, core::DayNumber YearFrom, int BranchSno,
                                                  core::Money& OpeningBalance);
std::unique_ptr<db::Recordset> GetLedgerMonthlyData(bool IsGrp, int LedSno, core::DayNumber FromDt,
                                                    core::DayNumber ToDt, core::DayNumber YearFrom, int BranchSno,
                                                    core::Money& OpeningBalance);
// The trial balance screen also hands its closing-stock flag and a 0, which nothing reads.
std::unique_ptr<db::Recordset> GetTrialBalanceData(int GrpSno, core::DayNumber FromDt, core::DayNumber ToDt,
                                                   int Mode, int BranchSno, int ShowClsStock = 0, int Reserved = 0);
// Normal is the statements' normal-view flag (true: down to level 2).
std::unique_ptr<db::Recordset> GetBalanceSheetData(core::DayNumber FromDt, core::DayNumber ToDt, bool Normal,
                                                   int BranchSno);
std::unique_ptr<db::Recordset> GetProfitLossData(core::DayNumber FromDt, core::DayNumber ToDt, bool Normal,
                                                 int BranchSno);

// What the statements call on Enter over a row whose amount is 0: nothing.
void EmptyDrillDown(core::DayNumber FromDt, core::DayNumber ToDt, core::DayNumber AsOnDt);

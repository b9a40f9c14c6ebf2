/*
 * Stands between callers and the ledger, query and table-building classes, turning the error texts
 * those leave behind into thrown basekit::Error. The book and statement readers follow one path: a
 * clsAccQuery made for that call runs on the report connection under gAccountsType, and its result
 * is checked before it goes back. GetLedgerBalance differs, working on gCnnStr with the book its
 * caller names. Balances and rows depend on the session globals, so these must be set for the
 * right company before a call.
 */
#include "modColFunction.h"
#include "basekit_error.h"
#include "clsAccQuery.h"
#include "clsAccTableCreate.h"
#include "clsColTableCreate.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "globals.h"
#include "later_screens.h"
#include "report_connection.h"

namespace {
constexpr int LoanPaymentVoucher = 12;
constexpr int LoanReceiptVoucher = 13;
constexpr int LedgerCountedFromCaller = 3;

// A failed query reaches the caller with the engine's text.
std::unique_ptr<db::Recordset> rowsOrThrow(std::unique_ptr<db::Recordset> rows, const clsAccQuery& query) {
  // Null is the sign of failure; a recordset without rows passes through as a valid answer. The
  // query must be the object that ran the call, since the text is read from it.
  if (!rows) throw basekit::Error(query.ErrorText());
  return rows;
}
}  // namespace

// A failure in the accounts step throws before the loan series is tried. Nothing here opens or
// rolls back a transaction, so undoing the first step when the second fails rests with the
// caller's scope.
void AddBranchVoucherSeries(const QString& Cnnstr, int Sno) {
  clsAccTableCreate accounts;
  if (!accounts.AddBranchDefaults(Cnnstr, Sno)) throw basekit::Error(accounts.ErrorText());
  clsColTableCreate loans;
  if (!loans.AddVoucherSeries(Cnnstr, Sno)) throw basekit::Error(loans.ErrorText());
}

QString PrintStyleList() { return QStringLiteral("Standard*Small"); }

void OpenLoanVoucher(int AlterSno, int VchTypeSno) {
  if (VchTypeSno == LoanPaymentVoucher)
    OpenLoanPaymentEntry(AlterSno);
  else if (VchTypeSno == LoanReceiptVoucher)
    OpenLoanReceiptEntry(AlterSno);
}

core::Money GetLedgerBalance(int LedSno, core::DayNumber AsOnDt, core::DayNumber FromDt, int BranchSno,
                             int AccountsType) {
  // With FromDt 1 June and a year starting 1 April, ledger 3 counts from 1 June, while ledger 7
  // counts from 1 April and FromDt is ignored.
  const core::DayNumber start = LedSno == LedgerCountedFromCaller ? FromDt : gCompany->YearFrom();
  clsLedger ledger;
  const core::Money balance = ledger.Balance(gCnnStr, LedSno, AsOnDt, start, BranchSno, AccountsType);
  // A Money result has no value that means failure, so the error text must be looked at before the
  // balance is handed out.
  if (!ledger.ErrorText().isEmpty()) throw basekit::Error(ledger.ErrorText());
  return balance;
}

std::unique_ptr<db::Recordset> GetLedgerVoucherData(bool IsGrp, int LedSno, core::DayNumber FromDt,
                                                    core::DayNumber ToDt, core::DayNumber YearFrom, int BranchSno,
                                                    core::Money& OpeningBalance) {
  clsAccQuery query;
  // IsGrp travels into the query as an argument here, whereas the daily and monthly books choose
  // between two methods by it.
  return rowsOrThrow(query.LedgerVouchers(reportCnnStr(), LedSno, FromDt, ToDt, YearFrom, IsGrp, BranchSno, gAccountsType,
                                          OpeningBalance),
                     query);
}

void ReadLedgerVoucherData(bool IsGrp, int LedSno, core::DayNumber FromDt, core::DayNumber ToDt,
                           core::DayNumber YearFrom, int BranchSno, core::Money& OpeningBalance,
                           const std::function<void(db::Recordset&)>& piece) {
  clsAccQuery query;
  // Success comes back as a bool, so rowsOrThrow does not fit. A caller should not take the pieces
  // it received for a complete book until this function returns normally.
  if (!query.LedgerVouchersInPieces(reportCnnStr(), LedSno, FromDt, ToDt, YearFrom, IsGrp, BranchSno, gAccountsType,
                                    OpeningBalance, piece))
    throw basekit::Error(query.ErrorText());
}

std::unique_ptr<db::Recordset> GetLedgerDailyData(bool IsGrp, int LedSno, core::DayNumber FromDt,
                                                  core::DayNumber ToDt, core::DayNumber YearFrom, int BranchSno,
                                                  core::Money& OpeningBalance) {
  clsAccQuery query;
  // Only the chosen query runs, so OpeningBalance is filled by one of them. For a group, LedSno is
  // handed to the group query in the ledger's place.
  return rowsOrThrow(
      IsGrp ? query.DailyGroup(reportCnnStr(), LedSno, FromDt, ToDt, YearFrom, BranchSno, gAccountsType, OpeningBalance)
            : query.DailyLedger(reportCnnStr(), LedSno, FromDt, ToDt, YearFrom, BranchSno, gAccountsType, OpeningBalance),
      query);
}

std::unique_ptr<db::Recordset> GetLedgerMonthlyData(bool IsGrp, int LedSno, core::DayNumber FromDt,
                                                    core::DayNumber ToDt, core::DayNumber YearFrom, int BranchSno,
                                                    core::Money& OpeningBalance) {
  clsAccQuery query;
  return rowsOrThrow(
      IsGrp ? query.MonthlyGroup(reportCnnStr(), LedSno, FromDt, ToDt, YearFrom, BranchSno, gAccountsType, OpeningBalance)
            : query.MonthlyLedger(reportCnnStr(), LedSno, FromDt, ToDt, YearFrom, BranchSno, gAccountsType, OpeningBalance),
      query);
}

std::unique_ptr<db::Recordset> GetTrialBalanceData(int GrpSno, core::DayNumber FromDt, core::DayNumber ToDt,
                                                   int Mode, int BranchSno, int, int) {
  clsAccQuery query;
  return rowsOrThrow(query.TrialBalance(reportCnnStr(), GrpSno, FromDt, ToDt, Mode, BranchSno, gAccountsType), query);
}

std::unique_ptr<db::Recordset> GetBalanceSheetData(core::DayNumber FromDt, core::DayNumber ToDt, bool Normal,
                                                   int BranchSno) {
  // The balance sheet query takes a stock argument that callers of this function cannot set; the
  // profit and loss query has none.
  constexpr int NoStock = 0;
  clsAccQuery query;
  return rowsOrThrow(query.BalanceSheet(reportCnnStr(), FromDt, ToDt, Normal, NoStock, BranchSno, gAccountsType), query);
}

std::unique_ptr<db::Recordset> GetProfitLossData(core::DayNumber FromDt, core::DayNumber ToDt, bool Normal,
                                                 int BranchSno) {
  clsAccQuery query;
  return rowsOrThrow(query.ProfitLoss(reportCnnStr(), FromDt, ToDt, Normal, BranchSno, gAccountsType), query);
}

void EmptyDrillDown(core::DayNumber, core::DayNumber, core::DayNumber) {}

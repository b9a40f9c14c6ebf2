#include "modColFunction.h"
#include "basekit_error.h"
#include "clsAccTableCreate.h"
#include "clsColTableCreate.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "globals.h"
#include "later_screens.h"

namespace {
constexpr int LoanPaymentVoucher = 12;
constexpr int LoanReceiptVoucher = 13;
constexpr int LedgerCountedFromCaller = 3;
}  // namespace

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
  const core::DayNumber start = LedSno == LedgerCountedFromCaller ? FromDt : gCompany->YearFrom();
  clsLedger ledger;
  const core::Money balance = ledger.Balance(gCnnStr, LedSno, AsOnDt, start, BranchSno, AccountsType);
  if (!ledger.ErrorText().isEmpty()) throw basekit::Error(ledger.ErrorText());
  return balance;
}

void EmptyDrillDown(core::DayNumber, core::DayNumber, core::DayNumber) {}

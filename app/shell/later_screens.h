#pragma once
// Openers through which screens reach screens of other modules without including them: each
// opener's body lives in the module of its screen; no screen reaches one of these screens any
// other way.
#include <memory>
#include <QString>
#include "DayNumber.h"
#include "Money.h"

class clsBills;

// Loan entry (frmLoanPayment_Cre) and receipt entry (frmLoanReceipt_Cre), each a new window
// altering the loan or receipt with this number.
void OpenLoanPaymentEntry(int alterSno);
void OpenLoanReceiptEntry(int alterSno);

// Ledger entry (frmAccLedger_Cre), a new window with no property set, or with its group preset.
void OpenLedgerEntry(int ledGrpSno = 0);

// The loan summary (frmLoanSummary): the shared window for a loan as on a day, or a new one.
void ShowLoanSummary(int loanSno, core::DayNumber asOn);
void OpenNewLoanSummary(int loanSno);

// A party's loan history (frmLoanPartyHistory): the shared window as on a day, or a new one.
void ShowPartyHistory(int partySno, core::DayNumber asOn);
void OpenNewPartyHistory(int partySno);

// Area entry (frmArea_Cre) and party entry (frmParty_Cre), each a new window with no property
// set: the new area or party goes back to the calling field through gNewMasterName and
// gNewMasterSno.
void OpenAreaEntry();
void OpenPartyEntry();

// The collection list (frmLoanCollectionList), its shared window loaded at once on a period, a
// loan type (1 to 4) and a row filter, as the business status opens it.
void ShowCollectionList(core::DayNumber fromDt, core::DayNumber toDt, int loanType, const QString& filterStr);

// Accounts voucher entry (frmAccVoucher_Cre), a new window altering the voucher with this number.
void OpenAccVoucherEntry(int alterSno);

// The alteration of a ledger group (frmAccLedGrp_Cre) or a ledger (frmAccLedger_Cre), each its
// shared window; and the "Balance Detail" box of a ledger in both books up to a day.
void OpenLedgerAlter(bool isGroup, int sno);
void ShowBalanceDetail(int ledSno, core::DayNumber toDt, core::DayNumber fromDt);

// The bill break-up of voucher entry (frmBillBreak), a new window for voucher type vchType: the
// bills of a ledger's amount (credit positive) into bills; answers false when the break-up was
// left with Esc.
bool LoadBillBreak(int vchType, int rowNo, int ledSno, const QString& ledName, bool billByBill, const QString& vchNo,
                   core::DayNumber vchDate, int vchAlterSno, core::Money amount, std::shared_ptr<clsBills>& bills);

// The ledger voucher book (frmLedgerVoucher), a new window listing a ledger's vouchers for a period.
void OpenLedgerVoucher(int ledSno, const QString& ledName, core::DayNumber fromDt, core::DayNumber toDt);

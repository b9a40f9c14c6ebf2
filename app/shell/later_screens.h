#pragma once
// Openers for screens that later work builds while earlier screens already open them. Each
// says "This option is not available yet.." until its screen exists and the opener's body is
// replaced; no screen reaches one of these screens any other way.
#include "DayNumber.h"

// The message a command or opener gives while its screen is not built.
void ShowNotAvailableYet();

// Loan entry (frmLoanPayment_Cre) and receipt entry (frmLoanReceipt_Cre), each a new window
// altering the loan or receipt with this number.
void OpenLoanPaymentEntry(int alterSno);
void OpenLoanReceiptEntry(int alterSno);

// Ledger entry (frmAccLedger_Cre) with no property set, or with its group preset.
void OpenLedgerEntry(int ledGrpSno = 0);

// The loan summary (frmLoanSummary): the shared window for a loan as on a day, or a new one.
void ShowLoanSummary(int loanSno, core::DayNumber asOn);
void OpenNewLoanSummary(int loanSno);

// A party's loan history (frmLoanPartyHistory): the shared window as on a day, or a new one.
void ShowPartyHistory(int partySno, core::DayNumber asOn);
void OpenNewPartyHistory(int partySno);

// Party entry (frmParty_Cre) and area entry (frmArea_Cre), the shared windows, opened from a
// master box; the new master comes back through gNewMasterName.
void ShowPartyEntry();
void ShowAreaEntry();

#pragma once
// How every list of the program opens the loan summary and the party history: the shared
// window with its loan (or party) and as-on day set, or a new window per request. On a shared
// window that is already open, setting the properties and showing it only brings it to the
// front; the new loan or party loads at its next Refresh or change of the as-on day.
#include "DayNumber.h"

void ShowLoanSummary(int loanSno, core::DayNumber asOn);
void OpenNewLoanSummary(int loanSno);
void ShowPartyHistory(int partySno, core::DayNumber asOn);
void OpenNewPartyHistory(int partySno);

// Closing any loan summary window lets go of the shared one: the next ShowLoanSummary makes
// and loads a fresh shared window.
void forgetSharedLoanSummary();

#include "later_screens.h"
#include "clsUtility.h"
#include "frmArea_Cre.h"
#include "frmParty_Cre.h"
#include "screen_host.h"

void ShowNotAvailableYet() {
  clsUtility::ShowMessage(QStringLiteral("This option is not available yet.."), 1);
}

void OpenLedgerEntry(int) { ShowNotAvailableYet(); }

void ShowLoanSummary(int, core::DayNumber) { ShowNotAvailableYet(); }

void OpenNewLoanSummary(int) { ShowNotAvailableYet(); }

void ShowPartyHistory(int, core::DayNumber) { ShowNotAvailableYet(); }

void OpenNewPartyHistory(int) { ShowNotAvailableYet(); }

void OpenAccVoucherEntry(int) { ShowNotAvailableYet(); }

void OpenLedgerAlter(bool, int) { ShowNotAvailableYet(); }

void ShowBalanceDetail(int, core::DayNumber, core::DayNumber) { ShowNotAvailableYet(); }

void OpenAreaEntry() { showScreen(&newScreen<frmArea_Cre>()); }

void OpenPartyEntry() { showScreen(&newScreen<frmParty_Cre>()); }

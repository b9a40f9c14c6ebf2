#include "later_screens.h"
#include "clsUtility.h"
#include "frmAccLedger_Cre.h"
#include "frmArea_Cre.h"
#include "frmParty_Cre.h"
#include "screen_host.h"

void ShowNotAvailableYet() {
  clsUtility::ShowMessage(QStringLiteral("This option is not available yet.."), 1);
}

void OpenLedgerEntry(int ledGrpSno) {
  auto& entry = newScreen<frmAccLedger_Cre>();
  entry.setLedGrpSno(ledGrpSno);
  showScreen(&entry);
}

void ShowLoanSummary(int, core::DayNumber) { ShowNotAvailableYet(); }

void OpenNewLoanSummary(int) { ShowNotAvailableYet(); }

void ShowPartyHistory(int, core::DayNumber) { ShowNotAvailableYet(); }

void OpenNewPartyHistory(int) { ShowNotAvailableYet(); }

void OpenAccVoucherEntry(int) { ShowNotAvailableYet(); }

void OpenAreaEntry() { showScreen(&newScreen<frmArea_Cre>()); }

void OpenPartyEntry() { showScreen(&newScreen<frmParty_Cre>()); }

bool LoadBillBreak(int, int, int, const QString&, bool, const QString&, core::DayNumber, int, core::Money,
                   std::shared_ptr<clsBills>&) {
  ShowNotAvailableYet();
  // The entry goes on without bills.
  return true;
}

void OpenLedgerVoucher(int, const QString&, core::DayNumber, core::DayNumber) { ShowNotAvailableYet(); }

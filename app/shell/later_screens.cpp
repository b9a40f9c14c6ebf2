/*
 * Opens new ledger, area and party entry windows; a ledger's group is set before its window is
 * shown.
 */
#include "later_screens.h"
#include "frmAccLedger_Cre.h"
#include "frmArea_Cre.h"
#include "frmParty_Cre.h"
#include "screen_host.h"

void OpenLedgerEntry(int ledGrpSno) {
  auto& entry = newScreen<frmAccLedger_Cre>();
  entry.setLedGrpSno(ledGrpSno);
  showScreen(&entry);
}

void OpenAreaEntry() { showScreen(&newScreen<frmArea_Cre>()); }

void OpenPartyEntry() { showScreen(&newScreen<frmParty_Cre>()); }

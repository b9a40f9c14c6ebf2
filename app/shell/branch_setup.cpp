#include "branch_setup.h"
#include "clsAccSetup.h"
#include "schema/clsGenSetup.h"
#include "clsLoanSetup.h"
#include "globals.h"
#include "print_paper.h"
#include "read_ahead.h"

void readBranchSetupAhead(db::ReadsAhead& reads) {
  clsGenSetup::readLoadAhead(reads, gCnnStr);
  clsAccSetup::readLoadAhead(reads, gCnnStr);
  clsLoanSetup::readLoadAhead(reads, gCnnStr, 1);
}

void LoadBranchSetup() {
  db::ReadsAhead reads;
  readBranchSetupAhead(reads);
  gGenSetup->Load(gCnnStr);
  // Printouts are laid out on the paper of the printer the settings name.
  basekit::setChosenPrinter(gGenSetup->PrinterName());
  gAccSetup->Load(gCnnStr);
  // The loan settings row is shared by every branch; branch 1 always has its photo folder.
  gLoanSetup->Load(gCnnStr, 1);
}

#include "branch_setup.h"
#include "clsAccSetup.h"
#include "schema/clsGenSetup.h"
#include "clsLoanSetup.h"
#include "globals.h"

void LoadBranchSetup() {
  gGenSetup->Load(gCnnStr);
  gAccSetup->Load(gCnnStr);
  // The loan settings row is shared by every branch; branch 1 always has its photo folder.
  gLoanSetup->Load(gCnnStr, 1);
}

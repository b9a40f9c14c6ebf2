/*
 * Picks a report's opening branch number and name by one shared test, so 0 pairs with "All
 * Branches".
 */
#include "report_branch.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "globals.h"

namespace {
bool readsCurrentBranch() { return gAccSetup->MultiBranch(); }
}  // namespace

int reportBranchSno() { return readsCurrentBranch() ? gBranch->BranchSno() : 0; }

QString reportBranchName() { return readsCurrentBranch() ? gBranch->BranchName() : QStringLiteral("All Branches"); }

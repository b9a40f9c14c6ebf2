#pragma once
// The branch a report reads when it opens. With accounts kept for several branches: the current
// branch, chosen at login (a report that lets the user choose may then take another, or all).
// With one branch kept: every branch, as the ledger books read, so that no report shows part of
// the books (a company that kept several branches once, or a book made with several, holds
// business in each, and the day book read a ninth of it while the cash ledger read it all).
#include <QString>

// 0 stands for every branch.
int reportBranchSno();
QString reportBranchName();

#pragma once
// A new company database for tests and developer programs: the general, accounts and loan
// parts with their default rows, laid down in company creation's order (creation itself also
// runs each part's upgrade and reports its progress), and branches added as branch entry adds
// them. Each is one transaction, nested in the caller's scope when one is open; a failure
// throws basekit::Error naming the step, with the server's text, and leaves nothing behind.
#include <QString>
#include "clsBranch.h"

namespace company {

// Into an empty database.
void buildCompanyDatabase(const QString& cnn);

// An active branch record: key texts made from code and name, printed under its name, posting
// to the ledger.
clsBranch newBranch(const QString& code, const QString& name, int ledger);

// Stores a new branch with its accounts series and its loan series; its number.
int addBranch(const QString& cnn, clsBranch& branch);

}  // namespace company

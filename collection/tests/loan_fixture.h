#pragma once
// A scratch company database with the accounts and loan parts built in the company build's
// order (table steps first, then each part's views, functions, procedures, trigger and keys),
// on a stand-in of the two general tables they refer to.
#include <QString>
#include "TestDatabase.h"

namespace collection_test {

class LoanDatabase : public testsupport::ScratchDatabase {
public:
  LoanDatabase();
  const QString& cnn() const { return cnn_; }

private:
  QString cnn_;
};

// Builds both parts, without the default data; false with the first error text.
bool buildAccountsAndLoanParts(const QString& cnn, QString& error);

}  // namespace collection_test

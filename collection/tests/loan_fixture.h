#pragma once
// A scratch company database with the accounts and loan parts built in the company build's
// order (table steps first, then each part's views, functions, procedures, trigger and keys),
// on a stand-in of the two general tables they refer to.
#include <QString>
#include "DbValue.h"
#include "TestDatabase.h"

namespace collection_test {

class LoanDatabase : public testsupport::ScratchDatabase {
public:
  LoanDatabase();
  const QString& cnn() const { return cnn_; }
  // The first column of the first row of a query, as text ("" when there is no row).
  QString value(const QString& sql, const db::Params& params = {}) const;
  int intValue(const QString& sql, const db::Params& params = {}) const;

private:
  QString cnn_;
};

// Builds both parts, without the default data; false with the first error text.
bool buildAccountsAndLoanParts(const QString& cnn, QString& error);

}  // namespace collection_test

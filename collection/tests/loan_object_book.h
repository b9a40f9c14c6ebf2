#pragma once
// The loan book of the schema tests, with parties and loans made through the loan objects.
#include <memory>
#include <vector>
#include "Money.h"
#include "clsLoanLedger.h"
#include "loan_book.h"

namespace collection_test {

class ObjectBook : public LoanBook {
public:
  // Ledger under Sundry Debtors with one address per area; the party key, 0 on failure.
  int saveParty(const QString& name, int branch = 1, const std::vector<int>& areas = {1},
                int groupSno = 1);
  // A new daily loan of the party, paid from Cash, interest and charges to ledger 1; amounts
  // consistent (total = amount + interest, net = amount - charge).
  std::shared_ptr<clsLoanLedger> newLoan(int partySno, core::Money amount, core::Money interest,
                                         core::Money docCharge = core::Money());
  int count(const QString& sql, const db::Params& params = {}) const {
    return intValue(sql, params);
  }
};

}  // namespace collection_test

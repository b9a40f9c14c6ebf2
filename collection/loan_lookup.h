#pragma once
// What one look-up of many loans answers per key (clsLoanLedger::LookUpLoans).
#include <QString>
#include "Money.h"

namespace collection {

enum class LookUpBy { Serial, LoanKey };

struct LoanLookup {
  QString key;         // the key as asked
  int matches = 0;     // loans of the branch it names: 0 none, 1 found, more: never guessed
  int loanSno = 0;     // the loan when exactly one, else 0
  QString serial;
  int partyLedSno = 0;  // the party's ledger, which the receipt voucher credits
  QString partyName;
  core::Money total;    // principal plus interest
  core::Money rcvdAmt;  // received before the loan was entered
  core::Money rcptAmt;  // the receipt lines stored against it
  bool found() const { return matches == 1; }
  core::Money balance() const { return total - (rcvdAmt + rcptAmt); }
};

}  // namespace collection

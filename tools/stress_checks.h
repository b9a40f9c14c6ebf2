#pragma once
// What a stress run left in the books: the invariants over the whole database, and for every
// attempt whether what its save reported is what was stored.
#include <vector>
#include <QString>
#include "stress_receipts.h"

namespace devtools {

struct InvariantBreak {
  QString what;
  int count = 0;
};

// Each invariant with the rows that break it (none when the books are whole). Throws BookError.
std::vector<InvariantBreak> checkInvariants(const QString& cnn);

struct AttemptCheck {
  int storedReportedFailed = 0;   // reported failed, yet stored
  int lostReportedStored = 0;     // reported stored, yet not there
  int halfStored = 0;             // stored with other lines than sent, or more than once
  int notKnownStored = 0;         // "not known", and stored
  int notKnownNotStored = 0;      // "not known", and not stored
};

// Looks every attempt up by its tag. Throws BookError.
AttemptCheck checkAttempts(const QString& cnn, const QString& runTag, const std::vector<StressAttempt>& attempts);

}  // namespace devtools

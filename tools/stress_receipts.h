#pragma once
// Receipts that compete: many threads saving receipts through the loan objects, each with a few
// lines on loans shared by all, in random order, over several receipt series, with amounts
// that together pass the loans' totals. Every attempt is kept with what it reported.
#include <atomic>
#include <cstdint>
#include <vector>
#include <QString>
#include "Money.h"

namespace devtools {

struct SharedLoan {
  int sno = 0;
  int partyLedger = 0;
  core::Money left;  // what may still be received when the run starts
};

// What the run aims at, read from a generated book.
struct StressTarget {
  std::vector<SharedLoan> loans;
  std::vector<int> series;  // receipt series
  int date = 0;
  int agentLedger = 0;
};

// Reads the `loans` loans with most left to receive and the receipt series of the book (at most
// `seriesCount`); throws BookError when the book has none.
StressTarget readStressTarget(const QString& cnn, int loans, int seriesCount);

struct StressLine {
  int loanSno = 0;
  core::Money amount;
};

enum class SaveReport { Stored, Failed, NotKnown };

struct StressAttempt {
  QString tag;  // the receipt's remarks, unique in the run
  std::vector<StressLine> lines;
  SaveReport report = SaveReport::Failed;
  QString error;  // as the loan object gave it
};

struct StressPlan {
  int threads = 8;
  int receiptsPerThread = 1000;
  std::uint64_t seed = 1;
  QString runTag;  // starts every receipt's tag
};

// A save that failed because the server was away (not reached, or gone before COMMIT).
bool serverWasAway(const QString& error);

// Runs the threads to the end; each thread stores or is refused `receiptsPerThread` receipts; `running` goes false when the last one finishes.
std::vector<StressAttempt> runStress(const QString& cnn, const StressTarget& target,
                                     const StressPlan& plan, std::atomic<bool>& running);

}  // namespace devtools

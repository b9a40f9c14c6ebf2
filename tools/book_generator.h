#pragma once
// Fills a built company database with years of business: branches, areas, borrower groups,
// agents, parties, loans of the four types (some taken over as opening loans) and the daily
// collections of every agent, all through the loan objects. The same seed and scale give the
// same book.
#include <cstdint>
#include <functional>
#include <QString>
#include "DayNumber.h"
#include "Money.h"

namespace devtools {

struct GeneratorOptions {
  std::uint64_t seed = 1;
  // 1 gives 10,000 parties and 20,000 loans; masters shrink with it, never below a few.
  double scale = 1.0;
  // The first financial year, from 1 April of this year to 31 March of the next.
  int year = 2024;
  // Financial years of business, one after the other; the loans grow with them.
  int years = 1;
  // Months of business in the last year from its 1 April, 1 to 12; fewer make a quick book for
  // smoke tests.
  int months = 12;
  std::function<void(const QString&)> progress;

  // The months of business from the first 1 April.
  int monthsInAll() const { return 12 * (years - 1) + months; }
  // The last day of business.
  core::DayNumber lastDay() const;
};

struct BookSummary {
  int branches = 0;
  int areas = 0;
  int groups = 0;
  int agents = 0;
  int parties = 0;
  int loans = 0;
  int openingLoans = 0;
  int loansByType[4] = {};  // daily, weekly, monthly, bi-weekly
  int receipts = 0;
  int receiptLines = 0;
  core::Money lent;
  core::Money collected;
  int accountVouchers = 0;  // the accounts side after the loan business
};

// Throws BookError with the server's text when a save is refused.
BookSummary generateBook(const QString& cnn, const GeneratorOptions& options);

}  // namespace devtools

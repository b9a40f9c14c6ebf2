#pragma once
// What the benchmarks share: the book they run on (named on the command line, or a small
// one made on a scratch database of the test harness's server), the globals of a user logged in
// to a branch, and a reporter that keeps each run's time for the closing comparison.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include <QString>
#include "DayNumber.h"
#include "TestDatabase.h"

namespace devtools {

// Takes --database NAME or --cnn TEXT out of the arguments; the connection string, or "".
QString takeTarget(int& argc, char** argv);

// The book a benchmark runs on: the target named, or a small generated book (scale 0.02, two
// months) on a scratch database that lives as long as this object.
class BenchmarkBook {
public:
  explicit BenchmarkBook(const QString& target);
  const QString& cnn() const { return cnn_; }

private:
  std::unique_ptr<testsupport::ScratchDatabase> scratch_;
  QString cnn_;
};

// The globals a screen reads after a login to `branch` of the book, with the year running
// from `from` to `to`; the grid layouts are kept under `settingsKey`. Throws BookError.
void logInForBenchmark(const QString& cnn, int branch, core::DayNumber from, core::DayNumber to,
                       const QString& settingsKey);

// Keeps the time per iteration of each run (by benchmark name) for the comparison after it.
class TimingReporter : public benchmark::ConsoleReporter {
public:
  TimingReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  std::optional<double> millis(const std::string& name) const;
  // One line: what, its time, and its ratio to the floor's time with the target; nothing when
  // either did not run.
  void compare(const char* what, const std::string& name, const std::string& floor, double target) const;

private:
  std::map<std::string, double> millis_;
};

}  // namespace devtools

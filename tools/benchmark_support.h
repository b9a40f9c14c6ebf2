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
#include "DbValue.h"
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

// A book named on the command line: as given (for the benchmark's name) and as a connection.
struct NamedBook {
  std::string name;
  QString cnn;
};

// Takes every --book NAME out of the arguments (a database name on the PG* server or a
// connection string; repeatable), leaving the rest for Google Benchmark; the books in order.
std::vector<NamedBook> takeBooks(int& argc, char** argv);

// takeBooks, then Google Benchmark's own flags; the books, or none after printing why the
// arguments do not do (no book given, or a flag nobody knows).
std::vector<NamedBook> startBookBenchmark(int& argc, char** argv, const char* program);

// The first column of a statement's first row as a whole number; 0 when there is none.
int firstInt(const QString& cnn, const QString& sql, const db::Params& params = {});

// A user logged in to the main branch for the financial year of the book's last voucher (its
// last entry date that year's end), book view All.
void logInForLastYear(const QString& cnn, const QString& settingsKey);

// A screen's or step's times beside its floor's, collected over the iterations of one run.
struct FloorTimes {
  std::vector<double> ms, floorMs;
  int rows = 0;
};

// The closing table: per key the rows, the medians of both times, their ratio and the target,
// with "OVER" above it; then the peak memory of the process with its target.
void printFloorTable(const char* what, const char* rowsCaption, const std::vector<std::string>& keys,
                     const std::map<std::string, FloorTimes>& times, double target);

// Keeps the time per iteration of each run (by benchmark name) for the comparison after it.
class TimingReporter : public benchmark::ConsoleReporter {
public:
  TimingReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  std::optional<double> millis(const std::string& name) const;
  // One line: what, its time, and its ratio to the floor's time with the target, the floor
  // named as `against` says; nothing when either did not run.
  void compare(const char* what, const std::string& name, const std::string& floor, double target,
               const char* against = "the floor") const;

private:
  std::map<std::string, double> millis_;
};

}  // namespace devtools

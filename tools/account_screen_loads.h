#pragma once
// What the benchmarks of the account screens share beside benchmark_support: the floor of a
// load (one plain statement plus the same number of prepared rows appended to a bare grid) and
// the closing table of each load's median against its floor's, with the peak memory.
#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QString>
#include <string>
#include <utility>
#include <vector>
#include "Command.h"
#include "benchmark_support.h"

namespace devtools {

// One load timed beside its floor at every iteration.
struct LoadCase {
  LoadCase(std::string name, double ratioTarget) : key(std::move(name)), target(ratioTarget) {}
  std::string key;  // the benchmark's name
  double target;    // the ratio to the floor the load should stay within
  std::vector<double> loadMs, floorMs;
  int rows = 0;  // rows the screen laid
};

inline double millisSince(const QElapsedTimer& clock) {
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Milliseconds of one plain statement through db::Command; rows gets its row count.
double plainStatementMs(const QString& cnn, const QString& sql, const db::Params& params,
                        int& rows);
// Milliseconds to append count prepared rows of cols cells to a bare grid.
double bareGridAppendMs(int count, int cols);

// A kind of load a program times on every book.
using LoadRun = void (*)(benchmark::State& state, LoadCase* figures, const QString& cnn);
struct LoadKind {
  const char* name;
  double target;
  LoadRun run;
};
// The program around the loads: offscreen, prompts on the console, the books from --book, each
// kind on each book three times, then the table. Answers the exit status.
int runLoadBenchmarks(int argc, char** argv, const char* program,
                      const std::vector<LoadKind>& kinds);

// Per case: rows, the median load and floor, their ratio, the target and "OVER" above it; then
// the peak memory of the process.
void printLoadTable(const std::vector<LoadCase>& cases);

}  // namespace devtools

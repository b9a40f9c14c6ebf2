#pragma once
// What the benchmarks of the account screens share beside benchmark_support: the floor of a
// load (one plain statement plus the same number of prepared rows appended to a bare grid) and
// the closing table of each load's median against its floor's, with the peak memory.
#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "Command.h"
#include "benchmark_support.h"
#include "paired_times.h"

namespace devtools {

// One load timed beside its floor at every iteration.
struct LoadCase {
  LoadCase(std::string name, double ratioTarget, double peakTarget)
      : key(std::move(name)), target(ratioTarget), peakTargetMb(peakTarget) {}
  std::string key;      // the benchmark's name
  double target;        // the ratio to the floor the load should stay within
  double peakTargetMb;  // the process's peak during the load should stay below it (0: none)
  std::vector<double> loadMs, floorMs;
  double longestStillMs = 0;  // the longest the event loop went unserved during a load
  double peakMb = 0;          // the process's highest peak during a load
  int rows = 0;       // rows the screen laid
};

inline double millisSince(const QElapsedTimer& clock) {
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// A load may leave the event loop unserved (its progress bar still) at most this long.
constexpr double LongestStillTargetMs = 1000;

// Times one load of a screen into the case with the process's peak during it, counted from what
// the process holds as it starts (the memory kept from the load and floor before included, as
// a screen loaded again finds it), and the longest the event loop went unserved meanwhile.
void timeLoad(LoadCase& figures, const std::function<void()>& load);

// Shows a screen (offscreen) and serves what its showing brings, its first load among it.
void showScreen(QWidget& screen);

// Milliseconds of one plain statement through db::Command; rows gets its row count.
double plainStatementMs(const QString& cnn, const QString& sql, const db::Params& params,
                        int& rows);
// Milliseconds to append count prepared rows of cols cells to a bare grid.
double bareGridAppendMs(int count, int cols);
// The floor of a load that reads its rows a piece at a time: milliseconds of one plain statement
// read through a cursor planned as the program's are (for its first rows), rowsPerPiece records a
// FETCH, each piece's rows appended to a bare grid of cols cells and the piece let go before the
// next; rows gets the row count.
double pieceWiseFloorMs(const QString& cnn, const QString& sql, const db::Params& params, int rowsPerPiece,
                        int cols, int& rows);

// A kind of load a program times on every book.
using LoadRun = void (*)(benchmark::State& state, LoadCase* figures, const QString& cnn);
struct LoadKind {
  const char* name;
  double target;
  LoadRun run;
  int iterations = 3;       // loads timed beside their floors, per book
  double peakTargetMb = 0;  // the peak a load may reach on any book (0: only the process's target)
};
// The 10,000-loan book: a run whose books are all this small or smaller may be held to a
// tighter peak memory than the shared one.
constexpr int SmallBookLoans = 10000;

// The program around the loads: offscreen, prompts on the console, the books from --book, each
// kind on each book its iterations (the books in turn, the first book's times the base of every
// growth; the memory the case before kept given back first, as when its screen closed), then
// the table. The peak memory target is smallBooksPeakTargetMb when no book has more
// than SmallBookLoans loans, else the shared one. Answers the exit status: 2 when a target is missed.
int runLoadBenchmarks(int argc, char** argv, const char* program,
                      const std::vector<LoadKind>& kinds, double smallBooksPeakTargetMb = PeakTargetMb);

// Per case: rows, the median load and floor, their paired ratio and the target, its growth and
// its floor's from the same kind on the first book (cases are kindsPerBook per book, book by
// book), the longest still of its loads, the peak of its loads and their target; then the peak memory of the process against
// peakTargetMb. True when every target is met.
bool printLoadTable(const std::vector<LoadCase>& cases, size_t kindsPerBook, double peakTargetMb);

}  // namespace devtools

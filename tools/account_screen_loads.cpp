/*
 * Times loads of screens against a floor of plain work and judges the result. runLoadBenchmarks
 * registers one benchmark for each kind of load on each book and hands it a pointer to its own
 * LoadCase, which gathers times, stills and peaks over the iterations. timeLoad fills in the
 * load's side of a case, while the floor functions only return milliseconds and leave storing them
 * to their caller. Once the benchmarks have run, printLoadTable reads the cases in the order they
 * were registered, and its answer decides the exit status.
 */
#include "account_screen_loads.h"
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <deque>
#include "Connection.h"
#include "ConnectionPool.h"
#include "ConnectionString.h"
#include "Msf.h"
#include "benchmark_support.h"
#include "clsGenCompany.h"
#include "company_book.h"
#include "console_prompts.h"
#include "globals.h"
#include "paired_times.h"
#include "still_watch.h"

namespace devtools {

void showScreen(QWidget& screen) {
  screen.show();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The clock starts before the Command is made, so its construction counts, and stops before the
// row count is read. A failed statement still returns its time, with rows set to 0 and the error
// on stderr.
double plainStatementMs(const QString& cnn, const QString& sql, const db::Params& params,
                        int& rows) {
  QElapsedTimer clock;
  clock.start();
  db::Command command(cnn);
  auto result = command.executeStatement(sql, params);
  const double ms = millisSince(clock);
  rows = result ? result->RecordCount() : 0;
  if (!result) std::fprintf(stderr, "floor failed: %s\n", qPrintable(command.SQLError()));
  return ms;
}

namespace {

// A bare grid that prepared rows are appended to, a piece at a time: only the texts of one
// piece are made at once, before its clock starts.
class BareGrid {
public:
  explicit BareGrid(int cols) : cols_(cols) {
    grid_.setVisible(false);
    grid_.setCols(cols);
    grid_.setRows(1);
  }
  double appendMs(int count) {
    std::vector<QString> texts;
    texts.reserve(static_cast<size_t>(count));
    // Every cell but the last holds the row's number: with 3 columns, row 7 is "7", tab, "7", tab,
    // "x".
    for (int i = 0; i < count; ++i) texts.push_back(QStringLiteral("%1\t").arg(i).repeated(cols_ - 1) + u'x');
    QElapsedTimer clock;
    clock.start();
    for (const QString& text : texts) grid_.AddItem(text);
    return millisSince(clock);
  }

private:
  vorn::Msf grid_;
  int cols_;
};

// Bounds how many prepared texts bareGridAppendMs holds in memory at once.
constexpr int AppendPiece = 5000;

}  // namespace

double bareGridAppendMs(int count, int cols) {
  BareGrid grid(cols);
  double ms = 0;
  // 12000 rows go in as 5000, 5000 and 2000, all into the same grid, so later pieces are appended
  // below the earlier ones. A count of 0 gives 0 ms.
  for (int done = 0; done < count; done += AppendPiece) ms += grid.appendMs(std::min(AppendPiece, count - done));
  return ms;
}

// Adds up stretches of time: from the lease to the end of the first FETCH, then each append, each
// further FETCH and the commit. rowsPerPiece must be positive. On an exception the time and rows
// gathered so far are returned and the message goes to stderr.
double pieceWiseFloorMs(const QString& cnn, const QString& sql, const db::Params& params, int rowsPerPiece,
                        int cols, int& rows) {
  rows = 0;
  BareGrid grid(cols);
  double ms = 0;
  try {
    QElapsedTimer clock;
    clock.start();
    db::Lease lease = db::ConnectionPool::instance().acquire(cnn);
    db::Connection& connection = *lease;
    db::TransactionGuard transaction(connection);
    // The cursor exists only inside a transaction, so the guard has to be made before this and
    // committed after the last FETCH.
    connection.executeUntyped(QStringLiteral("DECLARE floor_read NO SCROLL CURSOR FOR ") + sql, params);
    const QString fetch = QStringLiteral("FETCH %1 FROM floor_read").arg(rowsPerPiece);
    for (;;) {
      int count = 0;
      {
        // The inner block ends the Recordset's life before the clock is read: letting the rows go
        // is timed, and they are gone before the grid grows.
        const db::Recordset piece = connection.execute(fetch);
        count = piece.RecordCount();
      }
      ms += millisSince(clock);
      rows += count;
      ms += grid.appendMs(count);
      // appendMs times itself and prepares its texts off the clock; restarting here keeps that
      // preparation, and a second count of the append, out of the sum.
      clock.restart();
      // A short piece marks the end. With 1000 a piece, 2500 rows take three fetches, and so do
      // 2000, the third coming back empty.
      if (count < rowsPerPiece) break;
    }
    transaction.commit();
    ms += millisSince(clock);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "floor failed: %s\n", e.what());
  }
  return ms;
}

// The peak is reset and the watch set up before the clock starts, and the clock is read before the
// watch is finished, so none of that falls into the load's time. Each load's time is kept, but
// only the worst still and peak.
void timeLoad(LoadCase& figures, const std::function<void()>& load) {
  resetPeak();
  StillWatch still;
  QElapsedTimer clock;
  clock.start();
  load();
  figures.loadMs.push_back(millisSince(clock));
  const double stillMs = still.finish();
  figures.longestStillMs = std::max(figures.longestStillMs, stillMs);
  std::fprintf(stderr, "%s: longest still %.0f ms, from %.0f to %.0f ms of %.0f\n", figures.key.c_str(), stillMs,
               still.longestFromMs(), still.longestToMs(), figures.loadMs.back());
  figures.peakMb = std::max(figures.peakMb, static_cast<double>(peakResidentSinceResetKb()) / 1024.0);
}

bool printLoadTable(const std::vector<LoadCase>& cases, size_t kindsPerBook, double peakTargetMb) {
  std::printf("\n%-52s %8s %12s %12s %7s %7s %8s %8s %9s %9s %7s\n", "load", "rows", "screen ms", "floor ms", "ratio",
              "target", "growth", "floor gr", "still ms", "peak MB", "target");
  bool met = true;
  for (size_t i = 0; i < cases.size(); ++i) {
    const LoadCase& c = cases[i];
    if (c.loadMs.empty()) continue;  // left out by --benchmark_filter
    const double load = median(c.loadMs), floor = median(c.floorMs);
    const double ratio = pairedRatio(c.loadMs, c.floorMs);
    bool ok = ratio <= c.target;
    std::string growth = "-", floorGrowth = "-";
    // Cases lie book by book, so the remainder finds the same kind on the first book: with 3
    // kinds, case 7 is measured against case 1. The first book's own cases, and those whose base
    // was not run, show "-" and are not judged on growth.
    const LoadCase& first = cases[i % kindsPerBook];
    if (i >= kindsPerBook && !first.loadMs.empty()) {
      const Growth g = pairedGrowth(first.loadMs, c.loadMs, first.floorMs, c.floorMs);
      growth = QString::number(g.member, 'f', 1).toStdString() + "x";
      floorGrowth = QString::number(g.floor, 'f', 1).toStdString() + "x";
      ok = ok && g.within();
    }
    ok = ok && c.longestStillMs <= LongestStillTargetMs;
    if (c.peakTargetMb > 0) ok = ok && c.peakMb <= c.peakTargetMb;
    met = met && ok;
    const std::string peakTarget = c.peakTargetMb > 0 ? QString::number(c.peakTargetMb).toStdString() : "-";
    std::printf("%-52s %8d %12.1f %12.1f %7.2f %7.1f %8s %8s %9.0f %9.1f %7s%s\n", c.key.c_str(), c.rows, load, floor,
                ratio, c.target, growth.c_str(), floorGrowth.c_str(), c.longestStillMs, c.peakMb, peakTarget.c_str(),
                ok ? "" : "  << target missed");
  }
  // Called on its own line rather than inside the return, where a target already missed would skip
  // the call.
  const bool peakMet = printPeakMemory(peakTargetMb);
  std::printf("Targets: each load within its ratio to the floor, still (the event loop unserved) at most %.0f ms at "
              "a time, and below its peak where it has one; from the first book to the others its growth at most "
              "%.2f times its floor's growth.\n", LongestStillTargetMs, MaxGrowthOverFloor);
  return met && peakMet;
}

int runLoadBenchmarks(int argc, char** argv, const char* program,
                      const std::vector<LoadKind>& kinds, double smallBooksPeakTargetMb) {
  // Qt picks its platform when QApplication is constructed, so this must come first. A platform
  // already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ConsolePrompts::install();
  const std::vector<NamedBook> books = startBookBenchmark(argc, argv, program);
  if (books.empty()) return 2;
  // A deque, because the registered benchmarks keep pointers to its elements: emplace_back leaves
  // those valid, where a growing vector would move the cases.
  std::deque<LoadCase> cases;
  int mostLoans = 0;
  for (const NamedBook& book : books) {
    mostLoans = std::max(mostLoans, firstInt(book.cnn, QStringLiteral("SELECT count(*)::integer FROM ColLoanPayment")));
    for (const LoadKind& kind : kinds) {
      cases.emplace_back(std::string(kind.name) + "/" + book.name, kind.target, kind.peakTargetMb);
      // The function pointer is captured by value, so the registered benchmark does not depend on
      // the loop's variable.
      const auto run = [run = kind.run](benchmark::State& state, LoadCase* figures, const QString& cnn) {
        malloc_trim(0);
        run(state, figures, cnn);
      };
      benchmark::RegisterBenchmark(cases.back().key.c_str(), run, &cases.back(), book.cnn)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(kind.iterations);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A largest book of exactly SmallBookLoans still counts as small; a single bigger one puts the
  // whole run on the shared target.
  const double peakTargetMb = mostLoans <= SmallBookLoans ? smallBooksPeakTargetMb : PeakTargetMb;
  return printLoadTable({cases.begin(), cases.end()}, kinds.size(), peakTargetMb) ? 0 : 2;
}

}  // namespace devtools

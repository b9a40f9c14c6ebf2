#include "account_screen_loads.h"
#include <sys/resource.h>
#include <QApplication>
#include <cstdio>
#include <deque>
#include "ConnectionString.h"
#include "Msf.h"
#include "benchmark_support.h"
#include "clsGenCompany.h"
#include "company_book.h"
#include "console_prompts.h"
#include "globals.h"
#include "paired_times.h"

namespace devtools {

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

double bareGridAppendMs(int count, int cols) {
  std::vector<QString> texts;
  texts.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    texts.push_back(QStringLiteral("%1\t").arg(i).repeated(cols - 1) + u'x');
  vorn::Msf grid;
  grid.setVisible(false);
  grid.setCols(cols);
  grid.setRows(1);
  QElapsedTimer clock;
  clock.start();
  for (const QString& text : texts) grid.AddItem(text);
  return millisSince(clock);
}

void printLoadTable(const std::vector<LoadCase>& cases) {
  std::printf("\n%-52s %8s %12s %12s %7s %7s\n", "load", "rows", "screen ms", "floor ms", "ratio",
              "target");
  for (const LoadCase& c : cases) {
    const double load = median(c.loadMs), floor = median(c.floorMs);
    const double ratio = floor > 0 ? load / floor : 0;
    std::printf("%-52s %8d %12.1f %12.1f %7.2f %7.1f%s\n", c.key.c_str(), c.rows, load, floor,
                ratio, c.target, ratio > c.target ? "  OVER" : "");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

int runLoadBenchmarks(int argc, char** argv, const char* program,
                      const std::vector<LoadKind>& kinds) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ConsolePrompts::install();
  const std::vector<NamedBook> books = startBookBenchmark(argc, argv, program);
  if (books.empty()) return 2;
  std::deque<LoadCase> cases;
  for (const NamedBook& book : books)
    for (const LoadKind& kind : kinds) {
      cases.emplace_back(std::string(kind.name) + "/" + book.name, kind.target);
      benchmark::RegisterBenchmark(cases.back().key.c_str(), kind.run, &cases.back(), book.cnn)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(3);
    }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printLoadTable({cases.begin(), cases.end()});
  return 0;
}

}  // namespace devtools

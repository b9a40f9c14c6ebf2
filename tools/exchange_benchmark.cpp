// The exchange screens' files on one book: the USB day file import against the receipt-save
// floor (target 4x) and the save alone (1.5x), and the two export files "ZavCol.xml" and
// "LiveLoans.xml" each against its floor (2x). The exports run first, on the book as given,
// since the import adds receipts to it.
//
// Runs on the book named by --database NAME (on the server of the PG* environment) or
// --cnn TEXT (a book of tools/generate_book, scale 1 for the figures of record); without one it
// builds a small book on a scratch database of the test harness's server, so it always runs.
#include <QApplication>
#include <cstdio>
#include <exception>
#include <optional>
#include "TestDatabase.h"
#include "benchmark_support.h"
#include "console_prompts.h"
#include "exchange_benchmark_cases.h"
#include "tool_arguments.h"

// What --help prints.
static const char* const Usage =
    "usage: exchange_benchmark [--database NAME | --cnn CONNECTION] [--benchmark_filter=REGEX]\n"
    "  The USB day file import and the two export files, each against its floor, on the book named\n"
    "  (a database of the PG* server, or a libpq connection string), or on a small book made on a\n"
    "  scratch database of the test harness's server when none is named.\n";

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString target = devtools::takeTarget(argc, argv);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  devtools::ConsolePrompts::install();
  int result = 0;
  {
    std::optional<devtools::BenchmarkBook> book;
    try {
      book.emplace(target);
      devtools::registerExportFileCases(book->cnn());
      devtools::registerUsbDayFileCases(book->cnn());
      devtools::TimingReporter reporter;
      benchmark::RunSpecifiedBenchmarks(&reporter);
      std::printf("\n");
      devtools::compareUsbDayFile(reporter);
      devtools::compareExportFiles(reporter);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "exchange_benchmark: %s\n", error.what());
      result = 1;
    }
  }
  benchmark::Shutdown();
  testsupport::stopServer();
  return result;
}

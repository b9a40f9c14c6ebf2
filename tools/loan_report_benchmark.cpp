// Every loan report of Duestat on generated books, each against its floor: one hand-written
// statement returning the same rows, run through the same client layer; the floor of a PL/pgSQL
// procedure, whose statements keep their plans, is prepared once on a bare connection and keeps
// its plan too. Each book is given
// once (`--book <database or connection string>`), normally a small and a large book of one
// seed; the program only reads them. Before any figure is printed every member and its floor
// must return the same rows; a mismatch is an error. Then the report and enquiry screens' loads
// as the user waits for them (query, sort, figures and the grid, file or pages), each against
// its floor. Each case runs in rounds (`--rounds N`, 5 when not given): a round times, book
// after book, the call and then its floor.
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include "bare_connection.h"
#include "benchmark_support.h"
#include "company_book.h"
#include "console_prompts.h"
#include "enquiry_screen_cases.h"
#include "loan_report_cases.h"
#include "paired_times.h"
#include "report_screen_cases.h"
#include "tool_arguments.h"

namespace {

struct Book {
  QString label;
  devtools::ReportArguments arguments;
};

// One case on one book: what sets the globals its screen reads (may be empty), the timed call
// and its floor, each giving the rows it read, wrote or showed.
struct BookCall {
  std::function<void()> prepare;
  std::function<int()> call;
  std::function<int()> floor;
};

// A case's times over the rounds, per book: the call's and its floor's, taken one after the
// other, each round running every book in turn.
struct CaseTimes {
  std::vector<std::vector<double>> call, floor;  // [book][round] in milliseconds
  std::vector<int> rows;                         // [book] the call's rows
  long peakKb = 0;                               // the highest peak of a counted call
};

// Milliseconds the call took; its rows into `rows` when given.
double timed(const std::function<int()>& f, int* rows = nullptr) {
  QElapsedTimer clock;
  clock.start();
  const int count = f();
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  if (rows) *rows = count;
  return ms;
}

void runRound(const std::vector<BookCall>& books, CaseTimes* times) {
  for (size_t b = 0; b < books.size(); ++b) {
    if (books[b].prepare) books[b].prepare();
    int rows = 0;
    devtools::giveBackAndResetPeak();
    const double call = timed(books[b].call, &rows);
    const long callPeakKb = devtools::peakResidentSinceResetKb();
    const double floor = timed(books[b].floor);
    if (!times) continue;
    times->peakKb = std::max(times->peakKb, callPeakKb);
    times->call[b].push_back(call);
    times->floor[b].push_back(floor);
    times->rows[b] = rows;
  }
}

// Rounds run before the counted ones, to warm the server's buffers and plans. A session plans
// the statements of a PL/pgSQL function afresh at each of its first five calls and may keep a
// plan from the sixth on: a floor on its own connection, warmed once, was timed with its plans
// made at every call (20 ms of a loan's summary) beside a call whose pooled session kept them.
// A round that takes over a second is warm after one: planning does not weigh there.
constexpr int MostWarmRounds = 6;
constexpr double WarmAfterMs = 1000;

void warmUp(const std::vector<BookCall>& books) {
  for (int round = 0; round < MostWarmRounds; ++round)
    if (timed([&books] { runRound(books, nullptr); return 0; }) > WarmAfterMs) break;
}

// Google Benchmark runs the rounds (one iteration each, after the warm rounds); the figures come
// from the times kept per call.
void registerRounds(const std::string& name, std::vector<BookCall> books, int rounds, CaseTimes& times) {
  benchmark::RegisterBenchmark(name.c_str(), [books = std::move(books), &times](benchmark::State& state) {
    times.call.assign(books.size(), {});
    times.floor.assign(books.size(), {});
    times.rows.assign(books.size(), 0);
    times.peakKb = 0;
    warmUp(books);
    for (auto _ : state) runRound(books, &times);
  })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(rounds)
      ->Repetitions(1);
}

std::string timesText(double value) { return QString::number(value, 'f', 1).toStdString() + "x"; }

// What a case is held to: its ratio to the floor (0: none) or information only. Every case is
// also held to the shared growth rule (paired_times.h) from the first book to the others, and
// the process's peak memory to its target.
struct Targets {
  double ratio = 0;
  bool information = false;
};

// Per book: the medians of the call and its floor, their ratio, the growth of both from the
// first book, the rows and the peak memory with its target, marking each target missed. True
// when all are met.
bool printCase(const std::vector<Book>& books, const std::string& name, const Targets& targets, const CaseTimes& t) {
  bool met = true;
  for (size_t b = 0; b < books.size() && b < t.call.size(); ++b) {
    if (t.call[b].empty()) continue;
    const double ratio = devtools::pairedRatio(t.call[b], t.floor[b]);
    bool ok = (targets.ratio <= 0 || ratio <= targets.ratio) && (t.peakKb / 1024.0) <= devtools::PeakTargetMb;
    std::string growth = "-", floorGrowth = "-";
    if (b > 0) {
      const devtools::Growth g = devtools::pairedGrowth(t.call[0], t.call[b], t.floor[0], t.floor[b]);
      growth = timesText(g.member);
      floorGrowth = timesText(g.floor);
      ok = ok && g.within();
    }
    if (!targets.information) met = met && ok;
    std::printf("%-28s %-16s %10.1f %10.1f %6.2fx %7s %8s %8s %9d %8.1f/%.0f%s\n", name.c_str(),
                books[b].label.toLocal8Bit().constData(), devtools::median(t.call[b]), devtools::median(t.floor[b]), ratio,
                targets.ratio > 0 ? timesText(targets.ratio).c_str() : "-", growth.c_str(), floorGrowth.c_str(),
                t.rows[b], (t.peakKb / 1024.0), devtools::PeakTargetMb, targets.information ? "  (information)" : ok ? "" : "  << target missed");
  }
  return met;
}

void printHeader(const char* what) {
  std::printf("\n%-28s %-16s %10s %10s %7s %7s %8s %8s %9s %9s\n", what, "book", "time ms", "floor ms", "ratio",
              "target", "growth", "floor gr", "rows", "peak/target MB");
}

// Takes --rounds N out of the arguments; 5 when not given.
int takeRounds(int& argc, char** argv) {
  int rounds = 5;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds") {
      rounds = std::max(1, devtools::optionValue(argc, argv, i).toInt());
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return rounds;
}

const char* const Usage =
    "usage: loan_report_benchmark --book NAME [--book NAME]... [--rounds N] [--benchmark_filter=REGEX]\n"
    "  Every loan report and the report and enquiry screens' loads against their floors, on books of\n"
    "  generate_book (each a database of the PG* server or a libpq connection string), only read;\n"
    "  --rounds rounds of each case (5 when not given).\n";

}  // namespace

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
  // The screens load offscreen; a failure goes to standard error instead of a box.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  devtools::ConsolePrompts::install();
  const int rounds = takeRounds(argc, argv);
  const std::vector<devtools::NamedBook> named = devtools::startBookBenchmark(argc, argv, "loan_report_benchmark");
  if (named.empty()) return 1;
  int result = 0;
  try {
    std::vector<Book> books;
    books.reserve(named.size());
    for (const devtools::NamedBook& book : named)
      books.push_back({QString::fromStdString(book.name), devtools::reportArgumentsOf(book.cnn)});
    // Every member and its floor must return the same rows before anything is timed.
    for (const Book& book : books) {
      for (const devtools::ReportCase& c : devtools::reportCases()) {
        devtools::checkFloorAgrees(c, book.arguments);
      }
    }
    const auto setRows = [](std::unique_ptr<db::Recordset> first) {
      int rows = 0;
      for (auto set = std::move(first); set; set = set->NextRecordset()) rows += set->RecordCount();
      return rows;
    };
    const std::vector<devtools::ReportCase>& reports = devtools::reportCases();
    std::vector<std::unique_ptr<devtools::BareConnection>> keptPlanFloors;
    for (const Book& book : books) keptPlanFloors.push_back(std::make_unique<devtools::BareConnection>(book.arguments.cnn));
    std::vector<CaseTimes> reportTimes(reports.size());
    for (size_t i = 0; i < reports.size(); ++i) {
      std::vector<BookCall> calls;
      for (size_t b = 0; b < books.size(); ++b) {
        const devtools::ReportCase* c = &reports[i];
        const devtools::ReportArguments* a = &books[b].arguments;
        devtools::BareConnection* bare = keptPlanFloors[b].get();
        std::function<int()> floor = [=] { return setRows(devtools::runFloor(*c, *a)); };
        if (c->planning == devtools::Planning::Kept) {
          const QByteArray sql = c->floorSql.toUtf8();
          floor = [=] { return bare->preparedRows(sql, c->floorParams(*a)); };
        }
        calls.push_back({{}, [=] { return setRows(devtools::runMember(*c, *a)); }, std::move(floor)});
      }
      registerRounds(reports[i].name, std::move(calls), rounds, reportTimes[i]);
    }
    std::vector<std::unique_ptr<devtools::EnquiryScreenCases>> enquiry;
    std::vector<std::vector<devtools::ScreenCase>> screens;
    for (const Book& book : books) {
      enquiry.push_back(std::make_unique<devtools::EnquiryScreenCases>(book.arguments));
      screens.push_back(devtools::reportScreenCases(book.arguments));
      const auto& more = enquiry.back()->cases();
      screens.back().insert(screens.back().end(), more.begin(), more.end());
    }
    // The screen cases come in the same order on every book.
    const size_t screenCount = screens.front().size();
    std::vector<CaseTimes> screenTimes(screenCount);
    for (size_t i = 0; i < screenCount; ++i) {
      std::vector<BookCall> calls;
      for (const auto& bookScreens : screens) calls.push_back({bookScreens[i].prepare, bookScreens[i].load, bookScreens[i].floor});
      registerRounds("Screen:" + screens.front()[i].name, std::move(calls), rounds, screenTimes[i]);
    }
    benchmark::ConsoleReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                               : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bool met = true;
    printHeader("case");
    for (size_t i = 0; i < reports.size(); ++i) {
      const Targets targets{reports[i].drillDown ? 0 : 1.5, false};
      met = printCase(books, reports[i].name, targets, reportTimes[i]) && met;
    }
    std::printf("\nTargets: whole-book cases within 1.5x of their floor; each case's growth from the first book to the next "
                "at most 1.25 times its floor's growth in the same run; the process's peak memory below 1 GB. Ratios and growth are medians of ratios of times taken in the same round.\n");
    printHeader("screen");
    for (size_t i = 0; i < screenCount; ++i) {
      const devtools::ScreenCase& c = screens.front()[i];
      met = printCase(books, c.name, Targets{c.target, c.target <= 0}, screenTimes[i]) && met;
    }
    std::printf("\nTargets: the collection lists, pending dues and sheets within 2x of their query's floor, the "
                "party analysis within 3x of its procedure fetched by a bare PQexec, the business status and the "
                "loan analysis within 1.5x, the loan summary within 2x; each growing at most 1.25 times its "
                "floor's growth. The daily list over the whole year is information only.\n");
    if (!met) result = 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "loan_report_benchmark: %s\n", error.what());
    result = 1;
  }
  benchmark::Shutdown();
  return result;
}

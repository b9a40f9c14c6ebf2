// Every loan report of Duestat on generated books, each against its floor: one hand-written
// statement returning the same rows, run through the same client layer. Each book is given
// once (`--book <database or connection string>`), normally a small and a large book of one
// seed; the program only reads them. Before any figure is printed every member and its floor
// must return the same rows; a mismatch is an error. Then the report and enquiry screens' loads
// as the user waits for them (query, sort, figures and the grid, file or pages), each against
// its floor.
#include <sys/resource.h>
#include <unistd.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include <QApplication>
#include "ConnectionString.h"
#include "company_book.h"
#include "console_prompts.h"
#include "enquiry_screen_cases.h"
#include "loan_report_cases.h"
#include "report_screen_cases.h"

namespace {

struct Book {
  QString label;
  devtools::ReportArguments arguments;
};

QString connectionOf(const QString& target) {
  return db::ConnectionString::parse(target.contains(QLatin1Char('='))
                                         ? target
                                         : QStringLiteral("dbname=") + target)
      .toString();
}

// Takes the --book arguments out of argv, leaving Google Benchmark's own.
std::vector<QString> takeBooks(int& argc, char** argv) {
  std::vector<QString> books;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--book" && i + 1 < argc) {
      books.push_back(QString::fromLocal8Bit(argv[++i]));
    } else if (arg.rfind("--book=", 0) == 0) {
      books.push_back(QString::fromLocal8Bit(argv[i] + 7));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return books;
}

long peakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

constexpr int Repetitions = 3;

struct Figure {
  double millis = 0;
  int rows = 0;
  long peakKb = 0;
};

class FigureReporter : public benchmark::ConsoleReporter {
public:
  FigureReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
  // Each figure is the median of the case's repetitions: a large book's case runs once per
  // repetition, and a single run (the first one cold) swung its growth by a fifth.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      Figure& figure = figures[run.run_name.function_name];
      figure.millis = run.GetAdjustedRealTime();
      figure.rows = static_cast<int>(run.counters.at("rows"));
      figure.peakKb = peakResidentKb();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, Figure> figures;
};

std::string benchName(const Book& book, const devtools::ReportCase& c, bool floor) {
  return std::string(c.name) + (floor ? "/floor/" : "/member/") + book.label.toStdString();
}

void registerCase(const Book& book, const devtools::ReportCase& c, bool floor) {
  benchmark::RegisterBenchmark(benchName(book, c, floor).c_str(),
                               [&book, &c, floor](benchmark::State& state) {
                                 int rows = 0;
                                 for (auto _ : state) {
                                   auto first = floor ? devtools::runFloor(c, book.arguments)
                                                      : devtools::runMember(c, book.arguments);
                                   rows = 0;
                                   for (auto set = std::move(first); set; set = set->NextRecordset()) {
                                     rows += set->RecordCount();
                                   }
                                 }
                                 state.counters["rows"] = rows;
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(1.0)
      ->Repetitions(Repetitions)
      ->ReportAggregatesOnly(true);
}

// Per case: time, floor, their ratio, the growth from the first book, rows and peak memory,
// each against its target.
bool printSummary(const std::vector<Book>& books, const FigureReporter& reporter) {
  bool met = true;
  std::printf("\n%-26s %-12s %10s %10s %6s %8s %8s %9s %10s\n", "case", "book", "member ms",
              "floor ms", "ratio", "growth", "floor gr", "rows", "peak MB");
  for (const devtools::ReportCase& c : devtools::reportCases()) {
    const Figure* firstMember = nullptr;
    const Figure* firstFloor = nullptr;
    for (const Book& book : books) {
      const auto member = reporter.figures.find(benchName(book, c, false));
      const auto floor = reporter.figures.find(benchName(book, c, true));
      if (member == reporter.figures.end() || floor == reporter.figures.end()) continue;
      const double ratio = member->second.millis / floor->second.millis;
      std::string growth = "-", floorGrowth = "-";
      bool ok = c.drillDown || ratio <= 1.5;
      if (firstMember) {
        const double g = member->second.millis / firstMember->millis;
        const double fg = floor->second.millis / firstFloor->millis;
        growth = QString::number(g, 'f', 1).toStdString() + "x";
        floorGrowth = QString::number(fg, 'f', 1).toStdString() + "x";
        // 12x for ten times the loans: linear growth and a fifth more.
        const double loans = double(book.arguments.loans) / books.front().arguments.loans;
        const double limit = c.drillDown ? 2.0 : 1.2 * loans;
        ok = ok && g <= limit && fg <= limit;
      } else {
        firstMember = &member->second;
        firstFloor = &floor->second;
      }
      met = met && ok;
      std::printf("%-26s %-12s %10.1f %10.1f %5.2fx %8s %8s %9d %10.1f %s\n", c.name,
                  book.label.toLocal8Bit().constData(), member->second.millis,
                  floor->second.millis, ratio, growth.c_str(), floorGrowth.c_str(),
                  member->second.rows, member->second.peakKb / 1024.0, ok ? "" : "  << target missed");
    }
  }
  std::printf("\nTargets: whole-book cases within 1.5x of their floor; from the first book to the "
              "next at most 1.2 times the growth in loans (12x for ten times the loans) for each "
              "case and floor; drill-downs at most 2x.\n");
  return met;
}

std::string screenName(const Book& book, const devtools::ScreenCase& c, bool floor) {
  return "Screen:" + c.name + (floor ? "/floor/" : "/screen/") + book.label.toStdString();
}

void registerScreenCase(const Book& book, const devtools::ScreenCase& c, bool floor) {
  benchmark::RegisterBenchmark(screenName(book, c, floor).c_str(),
                               [&c, floor](benchmark::State& state) {
                                 if (c.prepare) c.prepare();
                                 int rows = 0;
                                 for (auto _ : state) rows = floor ? c.floor() : c.load();
                                 state.counters["rows"] = rows;
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(1.0)
      ->Repetitions(Repetitions)
      ->ReportAggregatesOnly(true);
}

// The screen cases of each book, in the same order on every book.
using BookScreens = std::vector<std::vector<devtools::ScreenCase>>;

// Per screen case and book: the load, the floor and their ratio against the case's target, and
// from the second book on its growth, at most 1.2 times the growth in loans.
bool printScreenSummary(const std::vector<Book>& books, const BookScreens& screens, const FigureReporter& reporter) {
  bool met = true;
  std::printf("\n%-28s %-12s %10s %10s %7s %7s %8s %8s %9s\n", "screen", "book", "load ms", "floor ms", "ratio",
              "target", "growth", "rows", "peak MB");
  for (size_t i = 0; !screens.empty() && i < screens.front().size(); ++i) {
    const Figure* firstLoad = nullptr;
    for (size_t b = 0; b < books.size(); ++b) {
      const devtools::ScreenCase& c = screens[b][i];
      const auto load = reporter.figures.find(screenName(books[b], c, false));
      const auto floor = reporter.figures.find(screenName(books[b], c, true));
      if (load == reporter.figures.end() || floor == reporter.figures.end()) continue;
      const double ratio = load->second.millis / floor->second.millis;
      bool ok = ratio <= c.target;
      std::string growth = "-";
      if (firstLoad) {
        const double g = load->second.millis / firstLoad->millis;
        growth = QString::number(g, 'f', 1).toStdString() + "x";
        ok = ok && g <= 1.2 * double(books[b].arguments.loans) / books.front().arguments.loans;
      } else {
        firstLoad = &load->second;
      }
      const bool information = c.target <= 0;
      if (!information) met = met && ok;
      std::printf("%-28s %-12s %10.1f %10.1f %6.2fx %6.1fx %8s %8d %9.1f%s\n", c.name.c_str(),
                  books[b].label.toLocal8Bit().constData(), load->second.millis, floor->second.millis, ratio,
                  c.target, growth.c_str(), load->second.rows, load->second.peakKb / 1024.0,
                  information ? "  (information)" : ok ? "" : "  << target missed");
    }
  }
  std::printf("\nTargets: the collection lists, pending dues and sheets within 2x of their query's floor, the "
              "party analysis within 3x of its procedure fetched by a bare PQexec, the business status and the "
              "loan analysis within 1.5x, the loan summary within 2x; each growing at most 1.2 times the growth "
              "in loans. The daily list over the whole year is information only.\n");
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  // The screens load offscreen; a failure goes to standard error instead of a box.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  devtools::ConsolePrompts::install();
  const std::vector<QString> targets = takeBooks(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (targets.empty()) {
    std::fprintf(stderr, "loan_report_benchmark: give each book as --book <database or connection string>\n");
    return 1;
  }
  int result = 0;
  try {
    std::vector<Book> books;
    books.reserve(targets.size());
    for (const QString& target : targets) {
      const QString cnn = connectionOf(target);
      books.push_back({db::ConnectionString::parse(cnn).databaseName(), devtools::reportArgumentsOf(cnn)});
    }
    // Every member and its floor must return the same rows before anything is timed.
    for (const Book& book : books) {
      for (const devtools::ReportCase& c : devtools::reportCases()) {
        devtools::checkFloorAgrees(c, book.arguments);
      }
    }
    for (const devtools::ReportCase& c : devtools::reportCases()) {
      for (const Book& book : books) {
        registerCase(book, c, false);
        registerCase(book, c, true);
      }
    }
    std::vector<std::unique_ptr<devtools::EnquiryScreenCases>> enquiry;
    BookScreens screens;
    for (const Book& book : books) {
      enquiry.push_back(std::make_unique<devtools::EnquiryScreenCases>(book.arguments));
      screens.push_back(devtools::reportScreenCases(book.arguments));
      const auto& more = enquiry.back()->cases();
      screens.back().insert(screens.back().end(), more.begin(), more.end());
    }
    for (size_t b = 0; b < books.size(); ++b) {
      for (const devtools::ScreenCase& c : screens[b]) {
        registerScreenCase(books[b], c, false);
        registerScreenCase(books[b], c, true);
      }
    }
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool reportsMet = printSummary(books, reporter);
    if (!printScreenSummary(books, screens, reporter) || !reportsMet) result = 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "loan_report_benchmark: %s\n", error.what());
    result = 1;
  }
  benchmark::Shutdown();
  return result;
}

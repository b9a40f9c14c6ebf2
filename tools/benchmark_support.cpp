/*
 * Gives benchmark programs their book, their login and their closing figures. The argument helpers
 * take their own options out of argv and close the gaps, so Google Benchmark sees what is left.
 * The login functions fill process-wide globals, so a later login replaces the earlier one.
 * TimingReporter gathers times while the benchmarks run, and compare reads them afterwards.
 */
#include "benchmark_support.h"
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include "Command.h"
#include "ConnectionString.h"
#include "book_generator.h"
#include "branch_setup.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "company_book.h"
#include "globals.h"
#include "paired_times.h"
#include "tool_arguments.h"

namespace devtools {

// Compacts argv in place: kept starts at 1 to leave the program name alone and never passes i, so
// no unread argument is overwritten. If the option is repeated, the last one wins.
QString takeTarget(int& argc, char** argv) {
  QString cnn;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const bool database = std::strcmp(argv[i], "--database") == 0;
    if (database || std::strcmp(argv[i], "--cnn") == 0) {
      const QString value = optionValue(argc, argv, i);
      cnn = database ? QStringLiteral("dbname=") + value : value;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return cnn;
}

// The schema must be there before the generator writes its rows. Scale 0.02 makes 200 parties from
// a base of 10000.
BenchmarkBook::BenchmarkBook(const QString& target) : cnn_(target) {
  if (!cnn_.isEmpty()) return;
  scratch_ = std::make_unique<testsupport::ScratchDatabase>();
  cnn_ = scratch_->connectionString();
  buildCompanySchema(cnn_);
  GeneratorOptions options;
  options.scale = 0.02;
  options.months = 2;
  generateBook(cnn_, options);
}

// LoadBranchSetup takes no arguments, so the connection and branch are put in place before it.
// When the branch is missing, the exception leaves the connection and year already changed.
void logInForBenchmark(const QString& cnn, int branch, core::DayNumber from, core::DayNumber to,
                       const QString& settingsKey) {
  gCnnStr = cnn;
  gCompany->setYearFrom(from);
  gCompany->setYearTo(to);
  gCompany->setBookFrom(from);
  bool found = false;
  gBranch->Load(gCnnStr, branch, found);
  if (!found) throw BookError(QStringLiteral("branch %1 is missing").arg(branch));
  LoadBranchSetup();
  gCurUser = std::make_shared<clsAppUser>();
  gUserSno = BuiltInUser;
  gMsfSettingsKey = settingsKey;
}

std::vector<NamedBook> takeBooks(int& argc, char** argv) {
  std::vector<NamedBook> books;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    QString book;
    if (arg == QLatin1String("--book"))
      book = optionValue(argc, argv, i);
    else if (arg.startsWith(QLatin1String("--book=")))
      book = plainArgument(arg.mid(7));
    else {
      argv[kept++] = argv[i];
      continue;
    }
    // An equals sign marks a connection string; anything else is a database name, so shop becomes
    // dbname=shop.
    books.push_back({book.toStdString(),
                     db::ConnectionString::parse(book.contains(u'=') ? book : QStringLiteral("dbname=") + book)
                         .toString()});
  }
  argc = kept;
  return books;
}

std::vector<NamedBook> startBookBenchmark(int& argc, char** argv, const char* program) {
  static const std::string usage =
      "usage: " + std::string(program) +
      " --book NAME [--book NAME]... [--benchmark_filter=REGEX] [--benchmark_repetitions=N]\n"
      "  Each book is a database of the PG* server or a libpq connection string, normally a book\n"
      "  of generate_book; the books are only read.\n";
  answerHelp(argc, argv, usage.c_str());
  // The books come out before the library checks the arguments, as it would report --book as
  // unrecognized.
  std::vector<NamedBook> books = takeBooks(argc, argv);
  if (books.empty()) {
    std::fprintf(stderr, "%s: give at least one --book (database name or connection string)\n", program);
    return {};
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return {};
  return books;
}

// A stored zero and a missing row both give 0, so the caller can't tell them apart.
int firstInt(const QString& cnn, const QString& sql, const db::Params& params) {
  db::Command command(cnn);
  auto rows = command.executeStatement(sql, params);
  if (!rows || rows->RecordCount() == 0) return 0;
  rows->MoveFirst();
  return rows->Fields(0).toInt();
}

void logInForLastYear(const QString& cnn, const QString& settingsKey) {
  const int last = firstInt(cnn, QStringLiteral("SELECT max(Vch_Date) FROM AccVoucher_Master"));
  const int yearFrom = firstInt(cnn, QStringLiteral("SELECT Udf_AccYearStart($1)"), {db::Value::integer(last)});
  // Counted on the calendar, not as 365 days: a year from 1 April 2023 ends on 31 March 2024,
  // after 366 days.
  const int yearTo = core::toDayNumber(core::toDate(yearFrom).addYears(1).addDays(-1));
  logInForBenchmark(cnn, MainBranch, yearFrom, yearTo, settingsKey);
  gCompany->setlEntry(yearTo);
  gAccountsType = 0;
}

// Rows follow the order of keys, and a key without times is skipped. Medians of 30 ms and 12 ms
// give 2.50, which is OVER for a target of 2.0; a floor of 0 gives ratio 0 instead of a division
// by zero.
void printFloorTable(const char* what, const char* rowsCaption, const std::vector<std::string>& keys,
                     const std::map<std::string, FloorTimes>& times, double target) {
  std::printf("\n%-52s %8s %12s %12s %7s %7s\n", what, rowsCaption, "ms", "floor ms", "ratio", "target");
  for (const std::string& key : keys) {
    const auto found = times.find(key);
    if (found == times.end()) continue;
    const double ms = median(found->second.ms), floor = median(found->second.floorMs);
    const double ratio = floor > 0 ? ms / floor : 0;
    std::printf("%-52s %8d %12.1f %12.1f %7.2f %7.1f%s\n", key.c_str(), found->second.rows, ms, floor, ratio, target,
                ratio > target ? "  OVER" : "");
  }
  printPeakMemory();
}

// Colour codes go to a terminal but not into a redirected file.
TimingReporter::TimingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

// Aggregates such as the mean of repetitions are left out, and repetitions share a name, so the
// last one's time stays. GetAdjustedRealTime uses the run's own time unit, so a benchmark must be
// set to milliseconds for these figures to be milliseconds.
void TimingReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs)
    if (run.run_type == Run::RT_Iteration && run.iterations > 0) millis_[run.benchmark_name()] = run.GetAdjustedRealTime();
  ConsoleReporter::ReportRuns(runs);
}

std::optional<double> TimingReporter::millis(const std::string& name) const {
  const auto found = millis_.find(name);
  if (found == millis_.end()) return std::nullopt;
  return found->second;
}

void TimingReporter::compare(const char* what, const std::string& name, const std::string& floor,
                             double target, const char* against) const {
  const std::optional<double> time = millis(name);
  const std::optional<double> floorTime = millis(floor);
  if (!time || !floorTime) return;
  std::printf("%-34s %9.2f ms  %.2fx %s (target %.1fx)\n", what, *time, *time / *floorTime, against,
              target);
}

}  // namespace devtools

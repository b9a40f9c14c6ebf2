// Saves on the primary beside the heaviest reports, read once from the primary and once from its
// streaming standby. Threads save receipts on the primary (two small lines each, on open loans
// of a book made by generate_book) in rounds of the same length: alone; while one more thread
// reads the year's day book, cash ledger and trial balance in a loop from the primary; and while
// it reads them from the standby; the three in turn, --repeat times (a shared host's load moves
// between rounds). Prints each round's saves (count, median, 99th percentile) and the report
// loads read meanwhile, then each kind's saves over all its rounds, and whether the saves with
// the reports on the standby stay within 10% of the saves alone (median and 99th percentile);
// exit status 2 when they do not.
//
//   standby_benchmark --primary "host=... port=... dbname=col_bench_100k"
//                     --standby "host=... port=... dbname=col_bench_100k"
//                     [--threads 8] [--seconds 60] [--repeat 1]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include "Connection.h"
#include "DayNumber.h"
#include "clsAccQuery.h"
#include "clsLoanReceipt.h"
#include "clsVoucher.h"
#include "company_book.h"
#include "stress_receipts.h"
#include "tool_arguments.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double Allowance = 1.10;  // saves with reports on the standby against saves alone
constexpr int SharedLoans = 400;    // the saves' lines fall on these, few enough to meet now and then

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(share * double(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

struct Round {
  const char* name;
  QString reportCnn;  // empty: no reports
  std::vector<double> saveMs{};
  int failed = 0;
  QString firstError{};
  std::vector<double> reportMs{};
  QString reportError{};
};

// The financial year of the book's last voucher.
struct Year {
  core::DayNumber from = 0;
  core::DayNumber to = 0;
};

Year lastYear(const QString& cnn) {
  db::Connection connection;
  connection.open(cnn);
  const int last = connection.execute(QStringLiteral("SELECT max(Vch_Date) FROM AccVoucher_Master")).cell(0, 0).toInt();
  const QDate day = core::toDate(last);
  const int startYear = day.month() >= 4 ? day.year() : day.year() - 1;
  return {core::toDayNumber(QDate(startYear, 4, 1)), core::toDayNumber(QDate(startYear + 1, 3, 31))};
}

// One thread's saves until the round ends: each a receipt of two lines of 1 to 9 rupees.
void saveUntil(const QString& cnn, const devtools::StressTarget& target, std::uint64_t seed, Clock::time_point end,
               std::vector<double>& times, int& failed, QString& firstError) {
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<std::size_t> loan(0, target.loans.size() - 1);
  std::uniform_int_distribution<std::size_t> series(0, target.series.size() - 1);
  std::uniform_int_distribution<std::int64_t> units(1, 9);
  while (Clock::now() < end) {
    auto receipt = devtools::newReceipt(target.series[series(random)], target.date, target.agentLedger);
    const std::size_t first = loan(random);
    std::size_t second = loan(random);
    while (second == first) second = loan(random);
    for (const std::size_t i : {first, second})
      devtools::addReceiptLine(*receipt, target.loans[i].sno, target.loans[i].partyLedger,
                               core::Money::fromUnits(units(random)));
    const auto start = Clock::now();
    const int sno = receipt->Save(cnn, 0);
    times.push_back(millis(Clock::now() - start));
    if (sno <= 0) {
      if (failed++ == 0) firstError = receipt->SQLError();
    }
  }
}

// The year's day book, cash ledger and trial balance, read in turn until the round ends.
void readReportsUntil(const QString& cnn, const Year& year, Clock::time_point end, Round& round) {
  const auto ignore = [](db::Recordset&) {};
  while (Clock::now() < end && round.reportError.isEmpty()) {
    for (int report = 0; report < 3 && round.reportError.isEmpty(); ++report) {
      const auto start = Clock::now();
      bool read = false;
      QString error;
      if (report == 0) {
        clsVoucher vouchers;
        read = vouchers.ListInPieces(cnn, year.from, year.to, 0, 0, QString(), 0, false, 0, ignore);
        error = vouchers.ErrorText();
      } else if (report == 1) {
        clsAccQuery query;
        core::Money opening;
        read = query.LedgerVouchersInPieces(cnn, devtools::CashLedger, year.from, year.to, year.from, false, 0, 0,
                                            opening, ignore);
        error = query.ErrorText();
      } else {
        clsAccQuery query;
        read = query.TrialBalance(cnn, 0, year.from, year.to, 2, 0, 0) != nullptr;
        error = query.ErrorText();
      }
      if (!read) round.reportError = error.isEmpty() ? QStringLiteral("no rows") : error;
      round.reportMs.push_back(millis(Clock::now() - start));
    }
  }
}

void runRound(Round& round, const QString& primary, const devtools::StressTarget& target, const Year& year,
              int threads, int seconds, std::uint64_t seed) {
  const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
  const auto count = static_cast<std::size_t>(threads);
  std::vector<std::vector<double>> times(count);
  std::vector<int> failed(count);
  std::vector<QString> errors(count);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      saveUntil(primary, target, seed * 1000 + std::uint64_t(t), end, times[std::size_t(t)], failed[std::size_t(t)],
                errors[std::size_t(t)]);
    });
  if (!round.reportCnn.isEmpty()) workers.emplace_back([&] { readReportsUntil(round.reportCnn, year, end, round); });
  for (std::thread& worker : workers) worker.join();
  for (int t = 0; t < threads; ++t) {
    round.saveMs.insert(round.saveMs.end(), times[std::size_t(t)].begin(), times[std::size_t(t)].end());
    round.failed += failed[std::size_t(t)];
    if (round.firstError.isEmpty()) round.firstError = errors[std::size_t(t)];
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOptions({{"primary", "The primary's connection string (the book's database).", "cnn"},
                     {"standby", "The same database on the primary's streaming standby.", "cnn"},
                     {"threads", "Threads saving receipts.", "n", "8"},
                     {"seconds", "Length of each round.", "s", "60"},
                     {"repeat", "Times the three rounds run in turn.", "n", "1"},
                     {"seed", "Seed of the saves' choices.", "n", "1"}});
  parser.addHelpOption();
  devtools::parseOrExit(parser, app.arguments());
  const QString primary = parser.value("primary");
  const QString standby = parser.value("standby");
  if (primary.isEmpty() || standby.isEmpty()) {
    std::fprintf(stderr, "standby_benchmark: --primary and --standby are needed\n");
    return 2;
  }
  const int threads = std::max(1, parser.value("threads").toInt());
  const int seconds = std::max(1, parser.value("seconds").toInt());
  const int repeat = std::max(1, parser.value("repeat").toInt());
  const std::uint64_t seed = parser.value("seed").toULongLong();

  devtools::StressTarget target;
  Year year;
  try {
    db::Connection check;
    check.open(standby);
    if (check.execute(QStringLiteral("SELECT pg_is_in_recovery()")).cell(0, 0).toString() != QLatin1String("true")) {
      std::fprintf(stderr, "standby_benchmark: the --standby server is not a standby\n");
      return 2;
    }
    target = devtools::readStressTarget(primary, SharedLoans, 4);
    year = lastYear(primary);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "standby_benchmark: %s\n", error.what());
    return 2;
  }

  // Each kind's rounds pooled: saves alone, reports on the primary, reports on the standby.
  std::vector<Round> kinds{{"saves alone", {}}, {"reports on the primary", primary}, {"reports on the standby", standby}};
  const auto print = [](const Round& round) {
    std::printf("%-24s %6zu saves (%d failed), median %7.2f ms, 99th %7.2f ms; %3zu report loads, median %8.1f ms%s\n",
                round.name, round.saveMs.size(), round.failed, percentile(round.saveMs, 0.5),
                percentile(round.saveMs, 0.99), round.reportMs.size(), percentile(round.reportMs, 0.5),
                round.reportError.isEmpty() ? "" : qPrintable(QStringLiteral(" (stopped: ") + round.reportError + ")"));
    if (round.failed > 0) std::printf("  first failure: %s\n", qPrintable(round.firstError));
    std::fflush(stdout);
  };
  for (int turn = 0; turn < repeat; ++turn) {
    for (Round& kind : kinds) {
      Round round{kind.name, kind.reportCnn};
      runRound(round, primary, target, year, threads, seconds, seed + std::uint64_t(turn));
      print(round);
      kind.saveMs.insert(kind.saveMs.end(), round.saveMs.begin(), round.saveMs.end());
      kind.reportMs.insert(kind.reportMs.end(), round.reportMs.begin(), round.reportMs.end());
      kind.failed += round.failed;
      if (kind.firstError.isEmpty()) kind.firstError = round.firstError;
      if (kind.reportError.isEmpty()) kind.reportError = round.reportError;
    }
  }
  if (repeat > 1) {
    std::printf("over %d rounds each:\n", repeat);
    for (const Round& kind : kinds) print(kind);
  }
  const Round& alone = kinds[0];
  const Round& onStandby = kinds[2];
  const double medianRatio = percentile(onStandby.saveMs, 0.5) / percentile(alone.saveMs, 0.5);
  const double tailRatio = percentile(onStandby.saveMs, 0.99) / percentile(alone.saveMs, 0.99);
  const bool met = medianRatio <= Allowance && tailRatio <= Allowance && onStandby.reportError.isEmpty() &&
                   onStandby.failed == 0 && alone.failed == 0;
  std::printf("saves with reports on the standby against saves alone: median %.2fx, 99th %.2fx (target %.2fx): %s\n",
              medianRatio, tailRatio, Allowance, met ? "met" : "missed");
  std::printf("saves with reports on the primary against saves alone: median %.2fx, 99th %.2fx\n",
              percentile(kinds[1].saveMs, 0.5) / percentile(alone.saveMs, 0.5),
              percentile(kinds[1].saveMs, 0.99) / percentile(alone.saveMs, 0.99));
  return met ? 0 : 2;
}

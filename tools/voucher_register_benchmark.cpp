// The voucher register's whole load (the engine list, the Cancel Type filter, the row texts and
// the grid filled offscreen) for one day, one month and the year of branch 1, each against a
// floor measured in the same run: one plain select of the same lines joined to their headers,
// types, ledgers and users, read into a Recordset through the same db::Command path. Twice: the
// direct vouchers the register lists when it opens, and every voucher (origin "All"), which
// brings in the loan side's postings.
//
// Runs on a book made by generate_book (--database NAME on the server of the PG* environment,
// or --cnn "libpq connection string"); without one it builds a small book on a scratch database
// of the test harness's server, so it always runs. Scale 1 is the book whose figures count.
#include <cstdio>
#include <memory>
#include <string>
#include <benchmark/benchmark.h>
#include <QApplication>
#include "Command.h"
#include "Recordset.h"
#include "benchmark_support.h"
#include "clsGenCompany.h"
#include "company_book.h"
#include "console_prompts.h"
#include "frmAccVoucher_Dis.h"
#include "Txt.h"
#include "globals.h"
#include "paired_times.h"

namespace {

const QString FloorQuery = QStringLiteral(
    "SELECT m.Mas_Sno, m.Vch_Date, m.VchType_Sno, t.VchType_Name, t.Short_Name, m.Vch_No, m.Ref_No, d.RowNo, "
    "d.Led_Sno, l.Led_Name, d.Debit, d.Credit, d.IndRemarks, m.Vch_Remarks, m.Vch_Cancel, m.Vch_CRemarks, "
    "m.User_Sno, u.User_Name "
    "FROM AccVoucher_Master m JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno "
    "JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno "
    "LEFT JOIN GenUser_Table u ON u.User_SNo = m.User_Sno "
    "WHERE m.Vch_Date BETWEEN $1 AND $2 AND m.VchType_Sno <> 8 AND m.Branch_Sno = $3 AND ($4 = 0 OR m.Ref_No = 0) "
    "AND NOT m.Vch_Cancel ORDER BY m.Vch_Date, m.Mas_Sno, d.RowNo");

enum Span { Day = 0, Month = 1, Year = 2 };
enum Origin { Direct = 0, All = 1 };
const char* const OriginNames[] = {"direct", "all"};
const char* const SpanNames[] = {"day", "month", "year"};

struct Book {
  std::unique_ptr<devtools::BenchmarkBook> made;
  QString cnn;
  core::DayNumber from[3] = {};
  core::DayNumber to[3] = {};
};

Book& book() {
  static Book made;
  return made;
}

std::unique_ptr<db::Recordset> floorRows(Span span, Origin origin) {
  const Book& b = book();
  db::Command command(b.cnn);
  auto rows = command.executeStatement(FloorQuery, {db::Value::integer(b.from[span]), db::Value::integer(b.to[span]),
                                                    db::Value::integer(devtools::MainBranch),
                                                    db::Value::integer(origin == Direct ? 1 : 0)});
  if (!rows) throw devtools::BookError(QStringLiteral("floor query: ") + command.SQLError());
  return rows;
}

// The busiest day of the book's last month, that month, and the year up to its end.
void prepare(const QString& cnn) {
  Book& b = book();
  b.made = std::make_unique<devtools::BenchmarkBook>(cnn);
  b.cnn = b.made->cnn();
  db::Command command(b.cnn);
  auto span = command.executeStatement(
      QStringLiteral("SELECT min(Vch_Date), max(Vch_Date), "
                     "(SELECT Vch_Date FROM AccVoucher_Master WHERE Branch_Sno = $1 AND Ref_No = 0 "
                     " GROUP BY Vch_Date ORDER BY count(*) DESC, Vch_Date DESC LIMIT 1) "
                     "FROM AccVoucher_Master WHERE Branch_Sno = $1 AND VchType_Sno <> 8"),
      {db::Value::integer(devtools::MainBranch)});
  if (!span || span->RecordCount() != 1) throw devtools::BookError(QStringLiteral("no vouchers: ") + command.SQLError());
  span->MoveFirst();
  const core::DayNumber first = span->Fields(0).toInt();
  const core::DayNumber last = span->Fields(1).toInt();
  const core::DayNumber busiest = span->Fields(2).toInt();
  const QDate lastDate = core::toDate(last);
  b.from[Day] = b.to[Day] = busiest;
  b.from[Month] = core::toDayNumber(QDate(lastDate.year(), lastDate.month(), 1));
  b.to[Month] = last;
  b.from[Year] = first;
  b.to[Year] = last;

  devtools::logInForBenchmark(b.cnn, devtools::MainBranch, first, last, QStringLiteral("VoucherRegisterBenchmark"));
  gCompany->setlEntry(last);
  gAccountsType = 0;
  for (Origin o : {Direct, All})
    for (Span s : {Day, Month, Year})
      std::printf("%-6s %-5s %7d lines from day %d to day %d\n", OriginNames[o], SpanNames[s],
                  floorRows(s, o)->RecordCount(), b.from[s], b.to[s]);
}

void spans(benchmark::internal::Benchmark* bench) {
  for (int origin : {Direct, All})
    for (int span : {Day, Month, Year}) bench->Args({span, origin});
}

void BM_Floor(benchmark::State& state) {
  const Span span = static_cast<Span>(state.range(0));
  const Origin origin = static_cast<Origin>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(floorRows(span, origin));
}
BENCHMARK(BM_Floor)->Apply(spans)->Unit(benchmark::kMillisecond);

void BM_RegisterLoad(benchmark::State& state) {
  const Span span = static_cast<Span>(state.range(0));
  const Origin origin = static_cast<Origin>(state.range(1));
  frmAccVoucher_Dis list;
  list.setFromDt(book().from[span]);
  list.setToDt(book().to[span]);
  list.setBranchSno(devtools::MainBranch);
  list.box(frmAccVoucher_Dis::OriginBox)->setText(origin == Direct ? QStringLiteral("Direct") : QStringLiteral("All"));
  for (auto _ : state) list.LoadData();
  if (!list.IsLoaded()) state.SkipWithError("the register did not load");
}
BENCHMARK(BM_RegisterLoad)->Apply(spans)->Unit(benchmark::kMillisecond);

// The ratio of each load to its floor.
void compare(const devtools::TimingReporter& reporter) {
  for (Origin o : {Direct, All})
    for (Span s : {Day, Month, Year}) {
      const std::string arg = "/" + std::to_string(static_cast<int>(s)) + "/" + std::to_string(static_cast<int>(o));
      const std::string what = std::string("register load, ") + OriginNames[o] + " " + SpanNames[s];
      // Every voucher within 2x of its floor; the direct ones, a few lines a day, within 3x.
      reporter.compare(what.c_str(), "BM_RegisterLoad" + arg, "BM_Floor" + arg, o == All ? 2.0 : 3.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString target = devtools::takeTarget(argc, argv);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  devtools::ConsolePrompts::install();
  int result = 0;
  try {
    prepare(target);
    devtools::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    compare(reporter);
    devtools::printPeakMemory();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "voucher_register_benchmark: %s\n", error.what());
    result = 1;
  }
  book().made.reset();
  benchmark::Shutdown();
  testsupport::stopServer();
  return result;
}

// The ledger list over every ledger of branch 1, against a floor: the same columns fetched by one
// plain query into a Recordset and put into the grid the same way. Timed: the floor (query and
// grid), and the list's LoadData (clsLedger.List and the grid, offscreen).
//
// Runs on a book made by generate_book (--database NAME on the server of the PG* environment,
// or --cnn "libpq connection string"); without one it builds a small book on a scratch database
// of the test harness's server, so it always runs. Scale 1 is the book whose figures count.
#include <cstdio>
#include <memory>
#include <benchmark/benchmark.h>
#include <QApplication>
#include "Command.h"
#include "Msf.h"
#include "Recordset.h"
#include "benchmark_support.h"
#include "clsGenCompany.h"
#include "company_book.h"
#include "console_prompts.h"
#include "frmAccLedger_Dis.h"
#include "globals.h"
#include "ledger_list_rows.h"
#include "register_grid.h"
#include "tool_arguments.h"

namespace {

// The floor: the list's columns for the ledgers available in the branch, by name.
const QString FloorQuery = QStringLiteral(
    "SELECT l.Led_Sno, l.Led_Name, l.Led_GrpSno, g.Led_GrpName, coalesce(b.Led_Open, 0) AS OrgBal, "
    "coalesce(b.Led_OpenSus, 0) AS SusBal, l.Std_Flag, l.CreateType "
    "FROM AccLedger_Master l JOIN AccLedGrp_Master g ON g.Led_GrpSno = l.Led_GrpSno "
    "LEFT JOIN AccLedger_Branch b ON b.Led_Sno = l.Led_Sno AND b.Branch_Sno = $1 "
    "WHERE l.Std_Flag OR b.Led_Sno IS NOT NULL ORDER BY l.Led_Name, l.Led_Sno");

struct Book {
  std::unique_ptr<devtools::BenchmarkBook> made;
  QString cnn;
};

Book& book() {
  static Book made;
  return made;
}

std::unique_ptr<db::Recordset> floorRows() {
  db::Command command(book().cnn);
  auto rows = command.executeStatement(FloorQuery, {db::Value::integer(devtools::MainBranch)});
  if (!rows) throw devtools::BookError(QStringLiteral("floor query: ") + command.SQLError());
  return rows;
}

// The floor's rows into the grid as the list puts its own.
void floorLoad(vorn::Msf& grid) {
  auto rows = floorRows();
  const LedgerListRows list = ledgerListRows(*rows, gAccountsType);
  QStringList lines;
  for (const LedgerListRow& row : list.rows) lines << row.text;
  int current = 1;
  fillRegisterGrid(grid,
                   {{QString(), 0},
                    {QString(), 0},
                    {QString(), 0},
                    {QString(), 0},
                    {QStringLiteral("Ledger Name"), 4700},
                    {QStringLiteral("Under"), 2700},
                    {QStringLiteral("Opening Bal"), 2000, 7}},
                   lines, current, 4);
}

void prepare(const QString& cnn) {
  Book& b = book();
  b.made = std::make_unique<devtools::BenchmarkBook>(cnn);
  b.cnn = b.made->cnn();
  devtools::logInForBenchmark(b.cnn, devtools::MainBranch, gCompany->YearFrom(), gCompany->YearTo(),
                              QStringLiteral("AccountsListBenchmark"));
  gAccountsType = 0;
  auto rows = floorRows();
  std::printf("%d ledgers in branch %d\n", rows->RecordCount(), devtools::MainBranch);
}

void BM_FloorLoad(benchmark::State& state) {
  vorn::Msf grid;
  for (auto _ : state) floorLoad(grid);
}
BENCHMARK(BM_FloorLoad)->Unit(benchmark::kMillisecond);

void BM_LedgerListLoad(benchmark::State& state) {
  frmAccLedger_Dis list;
  for (auto _ : state) list.LoadData();
}
BENCHMARK(BM_LedgerListLoad)->Unit(benchmark::kMillisecond);

}  // namespace

// What --help prints.
static const char* const Usage =
    "usage: accounts_list_benchmark [--database NAME | --cnn CONNECTION] [--benchmark_filter=REGEX]\n"
    "  The ledger list over every ledger of branch 1 against its floor, on the book named (a database\n"
    "  of the PG* server, or a libpq connection string), or on a small book made on a scratch database\n"
    "  of the test harness's server when none is named.\n";

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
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
    reporter.compare("ledger list LoadData", "BM_LedgerListLoad", "BM_FloorLoad", 2.0);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "accounts_list_benchmark: %s\n", error.what());
    result = 1;
  }
  book().made.reset();
  benchmark::Shutdown();
  testsupport::stopServer();
  return result;
}

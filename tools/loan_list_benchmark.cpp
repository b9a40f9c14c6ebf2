// The loan register over the year's loans of branch 1 in "Namewise" order, against a floor: one
// hand-written query returning the same rows and columns in that order. Timed: the loan
// object's call (clsLoanLedger.Display), and the register's whole load (the call, the sort,
// the rows into the offscreen grid, the footers and the layout).
// Receipt entry's AutoLoad likewise, for the branch-1 area with the most live loans on two
// days: the day after the book's last collection day (every live loan comes back) and that last
// day (the loans collected then drop out). Timed: clsLoanLedger.NonPaidList, and the whole
// LoadPartyAll (the call, the sort, the rows into the offscreen receipt grid, the totals).
//
// Runs on a book made by generate_book (--database NAME on the server of the PG* environment,
// or --cnn "libpq connection string"); without one it builds a small book on a scratch database
// of the test harness's server, so it always runs. Scale 1 is the book whose figures count.
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QRadioButton>
#include "Command.h"
#include "Recordset.h"
#include "benchmark_support.h"
#include "clsGenCompany.h"
#include "clsLoanLedger.h"
#include "clsUtility.h"
#include "company_book.h"
#include "console_prompts.h"
#include "frmLoanPayment_Dis.h"
#include "frmLoanReceipt_Cre.h"
#include "EditGrid.h"
#include "Txt.h"
#include "globals.h"
#include "loan_register_rows.h"
#include "tool_arguments.h"

namespace {

// The floor: the register's rows and columns, ordered as "Namewise" orders them.
const QString FloorQuery = QStringLiteral(
    "SELECT * FROM Vi_ColLoanPayment WHERE Loan_Date BETWEEN $1 AND $2 AND Loan_BranchSno = $3 "
    "ORDER BY lower(Led_Name), Loan_Sno");

// AutoLoad's floor: the same rows and columns as NonPaidList, in the "Index" order.
const QString AutoLoadFloorQuery = QStringLiteral(
    "SELECT * FROM Vi_ColLoanPayment V WHERE V.Status = 2 AND V.Area_Sno = $2 AND V.Loan_BranchSno = $3 "
    "AND V.Loan_Date <= $1 AND NOT EXISTS (SELECT 1 FROM ColLoanReceipt_Detail D JOIN ColLoanReceipt_Master R "
    "ON R.Mas_Sno = D.Mas_Sno WHERE D.Loan_Sno = V.Loan_Sno AND R.Rcpt_Date = $1) "
    "ORDER BY V.Area_Slno, V.Party_IndexPos, V.Loan_Date, lower(V.Loan_Serial)");

struct Book {
  std::unique_ptr<devtools::BenchmarkBook> made;
  QString cnn;
  core::DayNumber from = 0;
  core::DayNumber to = 0;
  int area = 0;
  core::DayNumber lastCollection = 0;  // AutoLoad's day (b); the day after is day (a)
};

Book& book() {
  static Book made;
  return made;
}

std::unique_ptr<db::Recordset> floorRows() {
  const Book& b = book();
  db::Command command(b.cnn);
  auto rows = command.executeStatement(FloorQuery, {db::Value::integer(b.from), db::Value::integer(b.to),
                                                    db::Value::integer(devtools::MainBranch)});
  if (!rows) throw devtools::BookError(QStringLiteral("floor query: ") + command.SQLError());
  return rows;
}

std::unique_ptr<db::Recordset> displayRows() {
  const Book& b = book();
  clsLoanLedger ledger;
  auto rows = ledger.Display(b.cnn, b.from, b.to, LedgerTypeEnum::eAll, EntryTypeEnum::eAll, LoanTypeEnum::eAll, 0,
                             StatusEnum::eAll, 0, 0, 0, 0, devtools::MainBranch);
  if (!rows) throw devtools::BookError(QStringLiteral("Display: ") + ledger.SQLError());
  rows->setSort(QStringLiteral("Led_Name,Loan_Sno"));
  return rows;
}

// AutoLoad's day: 0 for the day after the last collection day, 1 for that day.
core::DayNumber autoLoadDay(int which) { return book().lastCollection + (which == 0 ? 1 : 0); }

std::unique_ptr<db::Recordset> autoLoadFloorRows(core::DayNumber day) {
  const Book& b = book();
  db::Command command(b.cnn);
  auto rows = command.executeStatement(AutoLoadFloorQuery, {db::Value::integer(day), db::Value::integer(b.area),
                                                            db::Value::integer(devtools::MainBranch)});
  if (!rows) throw devtools::BookError(QStringLiteral("AutoLoad floor query: ") + command.SQLError());
  return rows;
}

std::unique_ptr<db::Recordset> nonPaidRows(core::DayNumber day) {
  const Book& b = book();
  clsLoanLedger ledger;
  auto rows = ledger.NonPaidList(b.cnn, day, LoanTypeEnum::eAll, 0, b.area, devtools::MainBranch, StatusEnum::eLive);
  if (!rows) throw devtools::BookError(QStringLiteral("NonPaidList: ") + ledger.SQLError());
  return rows;
}

std::multiset<int> loanKeys(db::Recordset& rows) {
  std::multiset<int> keys;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) keys.insert(rows.Fields(QStringLiteral("Loan_Sno")).toInt());
  return keys;
}

// The year's loans of branch 1 on the book named, or on a small book made here.
void prepare(const QString& cnn) {
  Book& b = book();
  b.made = std::make_unique<devtools::BenchmarkBook>(cnn);
  b.cnn = b.made->cnn();
  db::Command command(b.cnn);
  auto span = command.executeStatement(
      QStringLiteral("SELECT coalesce(min(Loan_Date), 0), coalesce(max(Loan_Date), 0) FROM ColLoanPayment "
                     "WHERE Loan_BranchSno = $1 AND Loan_EntryType = 1"),
      {db::Value::integer(devtools::MainBranch)});
  if (!span || span->RecordCount() != 1) throw devtools::BookError(QStringLiteral("no loans: ") + command.SQLError());
  span->MoveFirst();
  b.from = span->Fields(0).toInt();
  b.to = span->Fields(1).toInt();

  // The globals of a user logged in to branch 1, as the register reads them.
  devtools::logInForBenchmark(b.cnn, devtools::MainBranch, b.from, b.to, QStringLiteral("LoanListBenchmark"));

  auto floor = floorRows();
  auto display = displayRows();
  if (loanKeys(*floor) != loanKeys(*display))
    throw devtools::BookError(QStringLiteral("the floor query lists other loans than Display"));
  std::printf("%d loans from day %d to day %d\n", floor->RecordCount(), b.from, b.to);

  auto area = command.executeStatement(
      QStringLiteral("SELECT Area_Sno, count(*) FROM Vi_ColLoanPayment WHERE Loan_BranchSno = $1 AND Status = 2 "
                     "GROUP BY Area_Sno ORDER BY count(*) DESC, Area_Sno LIMIT 1"),
      {db::Value::integer(devtools::MainBranch)});
  auto last = command.executeStatement(
      QStringLiteral("SELECT coalesce(max(Rcpt_Date), 0) FROM ColLoanReceipt_Master WHERE Rcpt_BranchSno = $1"),
      {db::Value::integer(devtools::MainBranch)});
  if (!area || area->RecordCount() != 1 || !last || last->RecordCount() != 1)
    throw devtools::BookError(QStringLiteral("no live loans or receipts: ") + command.SQLError());
  area->MoveFirst();
  last->MoveFirst();
  b.area = area->Fields(0).toInt();
  b.lastCollection = last->Fields(0).toInt();
  gCompany->setYearTo(std::max(b.to, b.lastCollection + 1));
  for (int which : {0, 1}) {
    auto autoFloor = autoLoadFloorRows(autoLoadDay(which));
    auto nonPaid = nonPaidRows(autoLoadDay(which));
    if (loanKeys(*autoFloor) != loanKeys(*nonPaid))
      throw devtools::BookError(QStringLiteral("the AutoLoad floor lists other loans than NonPaidList"));
    std::printf("AutoLoad of area %d on day %d: %d loans\n", b.area, autoLoadDay(which), autoFloor->RecordCount());
  }
}

void BM_FloorQuery(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(floorRows());
}
BENCHMARK(BM_FloorQuery)->Unit(benchmark::kMillisecond);

void BM_Display(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(displayRows());
}
BENCHMARK(BM_Display)->Unit(benchmark::kMillisecond);

void BM_RegisterLoad(benchmark::State& state) {
  frmLoanPayment_Dis list;
  list.setFromDt(book().from);
  list.setToDt(book().to);
  list.order(loanregister::NameOrder)->setChecked(true);
  for (auto _ : state) list.LoadData();
}
BENCHMARK(BM_RegisterLoad)->Unit(benchmark::kMillisecond);

void BM_AutoLoadFloor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(autoLoadFloorRows(autoLoadDay(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_AutoLoadFloor)->ArgName("lastday")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NonPaidList(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(nonPaidRows(autoLoadDay(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_NonPaidList)->ArgName("lastday")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadPartyAll(benchmark::State& state) {
  frmLoanReceipt_Cre entry;
  entry.Form_Load();
  entry.box(frmLoanReceipt_Cre::DateBox)->setText(clsUtility::DateToText(autoLoadDay(static_cast<int>(state.range(0)))));
  entry.box(frmLoanReceipt_Cre::SortByBox)->setText(QStringLiteral("Index"));
  for (auto _ : state) entry.LoadPartyAll(book().area);
  state.counters["rows"] = entry.grid()->Rows() - 1;
}
BENCHMARK(BM_LoadPartyAll)->ArgName("lastday")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// What --help prints.
static const char* const Usage =
    "usage: loan_list_benchmark [--database NAME | --cnn CONNECTION] [--benchmark_filter=REGEX]\n"
    "  The loan register and receipt entry's AutoLoad against their floors, on the book named (a\n"
    "  database of the PG* server, or a libpq connection string), or on a small book made on a\n"
    "  scratch database of the test harness's server when none is named.\n";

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
    reporter.compare("clsLoanLedger.Display", "BM_Display", "BM_FloorQuery", 1.5);
    reporter.compare("the register's whole load", "BM_RegisterLoad", "BM_FloorQuery", 3.0);
    for (const char* day : {"0", "1"}) {
      const std::string suffix = std::string("/lastday:") + day;
      std::printf("AutoLoad on %s:\n", *day == '0' ? "the day after the last collection day" : "the last collection day");
      reporter.compare("clsLoanLedger.NonPaidList", "BM_NonPaidList" + suffix, "BM_AutoLoadFloor" + suffix, 1.5);
      reporter.compare("the whole LoadPartyAll", "BM_LoadPartyAll" + suffix, "BM_AutoLoadFloor" + suffix, 3.0);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "loan_list_benchmark: %s\n", error.what());
    result = 1;
  }
  book().made.reset();
  benchmark::Shutdown();
  testsupport::stopServer();
  return result;
}

// The loan register over the year's loans of branch 1 in "Namewise" order, against a floor: one
// hand-written query returning the same rows and columns in that order. Timed: the loan
// object's call (clsLoanLedger.Display), and the register's whole load (the call, the sort,
// the rows into the offscreen grid, the footers and the layout).
//
// Runs on a book made by generate_book (--database NAME on the server of the PG* environment,
// or --cnn "libpq connection string"); without one it builds a small book on a scratch database
// of the test harness's server, so it always runs. Scale 1 is the book whose figures count.
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QRadioButton>
#include "Command.h"
#include "Recordset.h"
#include "TestDatabase.h"
#include "book_generator.h"
#include "branch_setup.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLoanLedger.h"
#include "company_book.h"
#include "console_prompts.h"
#include "frmLoanPayment_Dis.h"
#include "globals.h"
#include "loan_register_rows.h"

namespace {

// The floor: the register's rows and columns, ordered as "Namewise" orders them.
const QString FloorQuery = QStringLiteral(
    "SELECT * FROM Vi_ColLoanPayment WHERE Loan_Date BETWEEN $1 AND $2 AND Loan_BranchSno = $3 "
    "ORDER BY lower(Led_Name), Loan_Sno");

struct Book {
  std::unique_ptr<testsupport::ScratchDatabase> scratch;
  QString cnn;
  core::DayNumber from = 0;
  core::DayNumber to = 0;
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

std::multiset<int> loanKeys(db::Recordset& rows) {
  std::multiset<int> keys;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) keys.insert(rows.Fields(QStringLiteral("Loan_Sno")).toInt());
  return keys;
}

// The year's loans of branch 1 on the book named, or on a small book made here.
void prepare(const QString& cnn) {
  Book& b = book();
  if (cnn.isEmpty()) {
    b.scratch = std::make_unique<testsupport::ScratchDatabase>();
    b.cnn = b.scratch->connectionString();
    devtools::buildCompanySchema(b.cnn);
    devtools::GeneratorOptions options;
    options.scale = 0.02;
    options.months = 2;
    devtools::generateBook(b.cnn, options);
  } else {
    b.cnn = cnn;
  }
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
  gCnnStr = b.cnn;
  gCompany->setYearFrom(b.from);
  gCompany->setYearTo(b.to);
  gCompany->setBookFrom(b.from);
  bool found = false;
  gBranch->Load(gCnnStr, devtools::MainBranch, found);
  if (!found) throw devtools::BookError(QStringLiteral("branch 1 is missing"));
  LoadBranchSetup();
  gCurUser = std::make_shared<clsAppUser>();
  gUserSno = devtools::BuiltInUser;
  gMsfSettingsKey = QStringLiteral("LoanListBenchmark");

  auto floor = floorRows();
  auto display = displayRows();
  if (loanKeys(*floor) != loanKeys(*display))
    throw devtools::BookError(QStringLiteral("the floor query lists other loans than Display"));
  std::printf("%d loans from day %d to day %d\n", floor->RecordCount(), b.from, b.to);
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

class ComparingReporter : public benchmark::ConsoleReporter {
public:
  ComparingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) millis[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void compare(const char* what, const std::string& name, double target) const {
    if (!millis.count(name) || !millis.count("BM_FloorQuery")) return;
    const double ratio = millis.at(name) / millis.at("BM_FloorQuery");
    std::printf("%-28s %8.2f ms  %.2fx the floor (target %.1fx)\n", what, millis.at(name), ratio, target);
  }
  std::map<std::string, double> millis;
};

// Takes --database NAME or --cnn TEXT out of the arguments; the connection string, or "".
QString takeTarget(int& argc, char** argv) {
  QString cnn;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const bool database = std::strcmp(argv[i], "--database") == 0;
    if ((database || std::strcmp(argv[i], "--cnn") == 0) && i + 1 < argc) {
      const QString value = QString::fromLocal8Bit(argv[++i]);
      cnn = database ? QStringLiteral("dbname=") + value : value;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return cnn;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString target = takeTarget(argc, argv);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  devtools::ConsolePrompts::install();
  int result = 0;
  try {
    prepare(target);
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.compare("clsLoanLedger.Display", "BM_Display", 1.5);
    reporter.compare("the register's whole load", "BM_RegisterLoad", 3.0);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "loan_list_benchmark: %s\n", error.what());
    result = 1;
  }
  book().scratch.reset();
  benchmark::Shutdown();
  testsupport::stopServer();
  return result;
}

// Saving a 200-line collection receipt (new, and re-saved as an alteration replacing all its
// lines) and issuing one loan through the loan objects, each against the floor of a bare
// multi-row INSERT of the same rows: once as the tables stand (keys and the received-amount
// trigger fire), once with rows alone (no trigger, no key checks). The receipt targets are
// 2x (new) and 3x (alteration) the floor as tables stand.
//
// Runs on a scratch company database of the test harness's server (a private one in a
// temporary folder, or the server of PGHOST/PGPORT when set); the database is dropped at the end.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDate>
#include "Connection.h"
#include "TestDatabase.h"
#include "bare_inserts.h"
#include "benchmark_support.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "company_book.h"
#include "console_prompts.h"
#include "due_schedule.h"
#include "receipt_rows.h"
#include "tool_arguments.h"

namespace {

constexpr int ReceiptLines = 200;

struct Borrower {
  int partySno;
  int partyLedger;
  int loanSno;
};

// A company with one agent and 200 parties, each owing a loan large enough for every receipt
// the benchmark saves.
struct Bench {
  std::unique_ptr<testsupport::ScratchDatabase> database;
  QString cnn;
  int agent = 0;
  int loanSeries = 0;
  int receiptSeries = 0;
  core::DayNumber day = core::toDayNumber(QDate(2024, 4, 1));
  std::vector<Borrower> borrowers;
};

Bench& bench() {
  static Bench made;
  return made;
}

// A new daily loan of 100 dues: interest a fifth of the amount, document charge a hundredth.
std::shared_ptr<clsLoanLedger> newLoan(const Borrower& borrower, qint64 amount) {
  const Bench& b = bench();
  const qint64 interest = amount / 5;
  const qint64 charge = amount / 100;
  auto loan = std::make_shared<clsLoanLedger>();
  loan->Party()->setSno(borrower.partySno);
  loan->Party()->Ledger()->setLedSno(borrower.partyLedger);
  loan->setSeriesSno(b.loanSeries);
  loan->setLoanDate(b.day);
  loan->setEntryType(EntryTypeEnum::eCre);
  loan->setLedgerType(LedgerTypeEnum::eNew);
  loan->setLoanType(LoanTypeEnum::eDaily);
  loan->setRemarks(QStringLiteral("Loan"));
  loan->setLoanAmt(core::Money::fromUnits(amount));
  loan->setIntAmt(core::Money::fromUnits(interest));
  loan->setTotalLoan(core::Money::fromUnits(amount + interest));
  loan->setDocCharge(core::Money::fromUnits(charge));
  loan->setNetPayable(core::Money::fromUnits(amount - charge));
  loan->PaidBy()->setLedSno(devtools::CashLedger);
  loan->IntLedger()->setLedSno(devtools::InterestLedger);
  loan->DocLedger()->setLedSno(devtools::DocChargeLedger);
  const collection::LoanDueDates schedule = collection::loanDueDates(b.day, 1, 0, 1, 100);
  loan->setTotalDues(100);
  loan->setDueAmt(core::Money::fromUnits((amount + interest) / 100));
  loan->setDueStartsOn(schedule.startsOn);
  loan->setDueMatureOn(schedule.maturesOn);
  loan->setAgentSno(b.agent);
  loan->setUserSno(devtools::BuiltInUser);
  return loan;
}

void prepare() {
  Bench& b = bench();
  b.database = std::make_unique<testsupport::ScratchDatabase>();
  b.cnn = b.database->connectionString();
  devtools::buildCompanySchema(b.cnn);
  devtools::CompanyBook book(b.cnn);
  b.agent = book.addAgent(devtools::MainBranch, QStringLiteral("Bench Agent"));
  b.loanSeries = book.series(12, devtools::MainBranch);
  b.receiptSeries = book.series(13, devtools::MainBranch);
  const int area = book.addArea(devtools::MainBranch, QStringLiteral("Bench Area"), 1, 2);
  for (int i = 1; i <= ReceiptLines; ++i) {
    Borrower borrower;
    borrower.partySno = book.addParty(devtools::MainBranch, QStringLiteral("B%1").arg(i),
                                      QStringLiteral("Bench Party %1").arg(i), QStringLiteral("Street"), area,
                                      devtools::PrimaryGroup);
    borrower.partyLedger = book.partyLedger(borrower.partySno);
    borrower.loanSno = book.issueLoan(*newLoan(borrower, 10000000));
    b.borrowers.push_back(borrower);
  }
}

// A receipt of one line per borrower, 1.00 each.
std::unique_ptr<clsLoanReceipt> benchReceipt() {
  const Bench& b = bench();
  auto receipt = devtools::newReceipt(b.receiptSeries, b.day, b.agent);
  for (const Borrower& borrower : b.borrowers) {
    devtools::addReceiptLine(*receipt, borrower.loanSno, borrower.partyLedger, core::Money::fromUnits(1));
  }
  return receipt;
}

void BM_ReceiptSave(benchmark::State& state) {
  auto receipt = benchReceipt();
  devtools::CompanyBook book(bench().cnn);
  for (auto _ : state) benchmark::DoNotOptimize(book.saveReceipt(*receipt));
  state.counters["lines"] = ReceiptLines;
}
BENCHMARK(BM_ReceiptSave)->Unit(benchmark::kMillisecond);

// The same receipt saved once, then saved again and again over itself: every line replaced.
void BM_ReceiptAlter(benchmark::State& state) {
  const Bench& b = bench();
  auto receipt = benchReceipt();
  devtools::CompanyBook book(b.cnn);
  const int key = book.saveReceipt(*receipt);
  clsLoanReceipt stored;
  stored.Load(b.cnn, key);
  receipt->setVchSno(stored.VchSno());
  for (auto _ : state) {
    const int saved = receipt->Save(b.cnn, key);
    if (saved != key) {
      std::fprintf(stderr, "alteration refused: %s\n", qPrintable(receipt->SQLError()));
      state.SkipWithError("the alteration was refused");
      break;
    }
    benchmark::DoNotOptimize(saved);
  }
  state.counters["lines"] = ReceiptLines;
}
BENCHMARK(BM_ReceiptAlter)->Unit(benchmark::kMillisecond);

// Argument 1: the tables' trigger and key checks run; 0: rows alone, as a replica writes them.
void openFloorConnection(db::Connection& connection, const benchmark::State& state) {
  connection.open(bench().cnn);
  if (state.range(0) == 0) connection.execute(QStringLiteral("SET session_replication_role = replica"));
}

void BM_ReceiptBareInsert(benchmark::State& state) {
  const Bench& b = bench();
  std::vector<devtools::BareReceiptLine> lines;
  for (const Borrower& borrower : b.borrowers) {
    lines.push_back({borrower.loanSno, borrower.partyLedger, core::Money::fromUnits(1)});
  }
  db::Connection connection;
  openFloorConnection(connection, state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(devtools::insertBareReceipt(connection, b.receiptSeries, b.day, b.agent, lines));
  }
  state.counters["lines"] = ReceiptLines;
}
BENCHMARK(BM_ReceiptBareInsert)->ArgName("checks")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LoanIssue(benchmark::State& state) {
  const Bench& b = bench();
  const std::shared_ptr<clsLoanLedger> loan = newLoan(b.borrowers.front(), 10000);
  devtools::CompanyBook book(b.cnn);
  for (auto _ : state) benchmark::DoNotOptimize(book.issueLoan(*loan));
}
BENCHMARK(BM_LoanIssue)->Unit(benchmark::kMillisecond);

void BM_LoanBareInsert(benchmark::State& state) {
  const Bench& b = bench();
  const std::shared_ptr<clsLoanLedger> model = newLoan(b.borrowers.front(), 10000);
  const devtools::BareLoan loan{b.loanSeries,        b.borrowers.front().partySno, b.borrowers.front().partyLedger,
                                b.agent,             model->LoanDate(),            model->DueStartsOn(),
                                model->DueMatureOn(), model->LoanAmt(),            model->IntAmt(),
                                model->DocCharge(),  model->DueAmt(),              model->TotalDues()};
  db::Connection connection;
  openFloorConnection(connection, state);
  for (auto _ : state) benchmark::DoNotOptimize(devtools::insertBareLoan(connection, loan));
}
BENCHMARK(BM_LoanBareInsert)->ArgName("checks")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Receipt entry's save path without its window: 200 grid rows (each a loan and an amount of 1)
// go through the save-button checks, the receipt is built from them and saved.
void BM_ReceiptEntrySave(benchmark::State& state) {
  const Bench& b = bench();
  receipt::TableCells cells(ReceiptLines + 1);
  receipt::ReceiptRows rows(cells);
  int row = 1;
  for (const Borrower& borrower : b.borrowers) {
    receipt::LoanFigures loan;
    loan.loanSno = borrower.loanSno;
    loan.serial = QString::number(borrower.loanSno);
    loan.ledName = QStringLiteral("Bench Party");
    loan.loanType = 1;
    loan.loanDate = b.day;
    loan.total = core::Money::fromUnits(12000000);
    loan.dueAmt = core::Money::fromUnits(1);
    loan.ledSno = borrower.partyLedger;
    rows.writeLoan(row++, loan);
  }
  receipt::ReceiptHeader header;
  header.seriesSno = b.receiptSeries;
  header.date = b.day;
  header.agentSno = b.agent;
  header.cashLedSno = devtools::CashLedger;
  header.userSno = devtools::BuiltInUser;
  header.totalAmtText = rows.CalcTotals(QString()).totalAmt;
  for (auto _ : state) {
    const receipt::SaveCheck check = rows.checkForSave(b.day);
    if (!check.passed || !check.hasAmounts) state.SkipWithError("the rows did not pass the save checks");
    const auto built = rows.buildReceipt(header);
    if (built->Save(b.cnn, 0) == 0) state.SkipWithError(built->SQLError().toStdString().c_str());
  }
  state.counters["lines"] = ReceiptLines;
}
BENCHMARK(BM_ReceiptEntrySave)->Unit(benchmark::kMillisecond);

// A save against both floors; with a target, whether it holds against the floor as tables stand.
void compareSave(const devtools::TimingReporter& reporter, const char* what, const std::string& save,
                 const std::string& floor, double target = 0) {
  const std::optional<double> s = reporter.millis(save);
  if (!s) return;
  std::printf("%-34s %8.2f ms", what, *s);
  for (const char* checks : {"1", "0"}) {
    const std::optional<double> f = reporter.millis(floor + "/checks:" + checks);
    if (!f) continue;
    std::printf("   floor%s %7.2f ms (%.1fx)", *checks == '1' ? " as tables stand" : ", rows alone", *f, *s / *f);
    if (target > 0 && *checks == '1') std::printf(" target %.0fx %s", target, *s / *f <= target ? "met" : "MISSED");
  }
  std::printf("\n");
}

}  // namespace

// What --help prints.
static const char* const Usage =
    "usage: loan_save_benchmark [--benchmark_filter=REGEX]\n"
    "  A 200-line receipt saved and altered and a loan issued, each against a bare INSERT, on a\n"
    "  scratch company database of the test harness's server (dropped at the end).\n";

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  devtools::ConsolePrompts::install();
  int result = 0;
  try {
    prepare();
    devtools::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    compareSave(reporter, "saving a 200-line receipt", "BM_ReceiptSave", "BM_ReceiptBareInsert", 2);
    compareSave(reporter, "re-saving it as an alteration", "BM_ReceiptAlter", "BM_ReceiptBareInsert", 3);
    compareSave(reporter, "issuing one loan", "BM_LoanIssue", "BM_LoanBareInsert");
    compareSave(reporter, "receipt entry's save path", "BM_ReceiptEntrySave", "BM_ReceiptBareInsert");
    const std::optional<double> entrySave = reporter.millis("BM_ReceiptEntrySave");
    const std::optional<double> objectSave = reporter.millis("BM_ReceiptSave");
    if (entrySave && objectSave)
      std::printf("receipt entry's save path: %.2fx the object save (target 1.1x)\n", *entrySave / *objectSave);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "loan_save_benchmark: %s\n", error.what());
    result = 1;
  }
  bench().database.reset();
  benchmark::Shutdown();
  testsupport::stopServer();
  return result;
}

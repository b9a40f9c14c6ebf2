// The party register against a floor: one plain statement returning the columns the register
// shows for every party with its main address, ordered by party key. Timed for branch 1 (the
// main branch lists every branch's parties) and for branch 2: the floor, the party object's
// call (clsPartyMaster.Display with its sort) and the register's whole load from the press of
// "&Refresh" to the filled grid.
//
// Runs on a book made by generate_book (--database NAME on the server of the PG* environment,
// or --cnn "libpq connection string"); without one it builds a small book on a scratch database
// of the test harness's server, so it always runs. Scale 1 is the book whose figures count.
#include <cstdio>
#include <set>
#include <QApplication>
#include "CmdButton.h"
#include "Command.h"
#include "Recordset.h"
#include "benchmark_support.h"
#include "clsPartyMaster.h"
#include "company_book.h"
#include "console_prompts.h"
#include "frmParty_Dis.h"
#include "tool_arguments.h"

namespace {

const QString FloorQuery = QStringLiteral(
    "SELECT P.Party_Sno, P.Party_ID, B.Led_Name, B.Led_PrintName, AD.Led_Add1, AR.Area_Name, AD.Ph_Resi, "
    "AD.Ph_Mobile, G.Group_Name, P.Party_ImgFile "
    "FROM ColPartyMaster P "
    "JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno "
    "JOIN LATERAL (SELECT * FROM AccLedger_Address A WHERE A.Led_Sno = B.Led_Sno "
    "              ORDER BY (A.AddressType <> 1), A.Address_Sno LIMIT 1) AD ON true "
    "JOIN AccArea_Master AR ON AR.Area_Sno = AD.Area_Sno "
    "JOIN ColGroupMaster G ON G.Group_Sno = P.Party_GroupSno "
    "WHERE $1 = 0 OR P.Party_BranchSno = $1 "
    "ORDER BY P.Party_Sno");

constexpr int OtherBranch = 2;

std::unique_ptr<devtools::BenchmarkBook> theBook;
core::DayNumber yearFrom = 0, yearTo = 0;

// The main branch lists every branch's parties.
int listedBranch(int branch) { return branch == devtools::MainBranch ? 0 : branch; }

std::unique_ptr<db::Recordset> floorRows(int branch) {
  db::Command command(theBook->cnn());
  auto rows = command.executeStatement(FloorQuery, {db::Value::integer(listedBranch(branch))});
  if (!rows) throw devtools::BookError(QStringLiteral("floor query: ") + command.SQLError());
  return rows;
}

std::unique_ptr<db::Recordset> displayRows(int branch) {
  clsPartyMaster parties;
  auto rows = parties.Display(theBook->cnn(), 0, 0, listedBranch(branch));
  if (!rows) throw devtools::BookError(QStringLiteral("Display: ") + parties.SQLError());
  rows->setSort(QStringLiteral("Party_Sno"));
  return rows;
}

std::multiset<int> partyKeys(db::Recordset& rows) {
  std::multiset<int> keys;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) keys.insert(rows.Fields(QStringLiteral("Party_Sno")).toInt());
  return keys;
}

void prepare(const QString& target) {
  theBook = std::make_unique<devtools::BenchmarkBook>(target);
  db::Command command(theBook->cnn());
  auto span = command.executeStatement(
      QStringLiteral("SELECT coalesce(min(Loan_Date), 0), coalesce(max(Loan_Date), 0) FROM ColLoanPayment"), {});
  if (!span || span->RecordCount() != 1) throw devtools::BookError(QStringLiteral("no loans: ") + command.SQLError());
  span->MoveFirst();
  yearFrom = span->Fields(0).toInt();
  yearTo = span->Fields(1).toInt();
  for (const int branch : {devtools::MainBranch, OtherBranch}) {
    auto floor = floorRows(branch);
    auto display = displayRows(branch);
    if (partyKeys(*floor) != partyKeys(*display))
      throw devtools::BookError(QStringLiteral("the floor lists other parties than Display in branch %1").arg(branch));
    std::printf("branch %d: %d parties\n", branch, floor->RecordCount());
  }
}

void BM_FloorQuery(benchmark::State& state) {
  const int branch = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(floorRows(branch));
}
BENCHMARK(BM_FloorQuery)->ArgName("branch")->Arg(devtools::MainBranch)->Arg(OtherBranch)->Unit(benchmark::kMillisecond);

void BM_Display(benchmark::State& state) {
  const int branch = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(displayRows(branch));
}
BENCHMARK(BM_Display)->ArgName("branch")->Arg(devtools::MainBranch)->Arg(OtherBranch)->Unit(benchmark::kMillisecond);

void BM_RegisterLoad(benchmark::State& state) {
  devtools::logInForBenchmark(theBook->cnn(), static_cast<int>(state.range(0)), yearFrom, yearTo,
                              QStringLiteral("PartyListBenchmark"));
  frmParty_Dis list;
  for (auto _ : state) list.Cmd(RegisterScreen::RefreshButton).click();
}
BENCHMARK(BM_RegisterLoad)->ArgName("branch")->Arg(devtools::MainBranch)->Arg(OtherBranch)->Unit(benchmark::kMillisecond);

}  // namespace

// What --help prints.
static const char* const Usage =
    "usage: party_list_benchmark [--database NAME | --cnn CONNECTION] [--benchmark_filter=REGEX]\n"
    "  The party register against its floor for branches 1 and 2, on the book named (a database of\n"
    "  the PG* server, or a libpq connection string), or on a small book made on a scratch database\n"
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
    for (const char* branch : {"1", "2"}) {
      const std::string floor = std::string("BM_FloorQuery/branch:") + branch;
      const std::string label = std::string(" (branch ") + branch + ")";
      reporter.compare(("clsPartyMaster.Display" + label).c_str(), std::string("BM_Display/branch:") + branch, floor, 2.0);
      reporter.compare(("the register's whole load" + label).c_str(), std::string("BM_RegisterLoad/branch:") + branch,
                       floor, 5.0);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "party_list_benchmark: %s\n", error.what());
    result = 1;
  }
  theBook.reset();
  benchmark::Shutdown();
  testsupport::stopServer();
  return result;
}

// The heaviest statement load on books made by generate_book, beside its floor: the trial
// balance of the whole book, ledger-wise with the transactions, over the financial year of the
// book's last voucher, for all branches in both books. The floor is one plain statement giving
// per ledger the opening, debit and credit of the same period, plus the same number of prepared
// rows appended to a bare grid. The profit and loss statement and the balance sheet, in the
// detailed view over the same year and branches, are timed against the same floor (with the rows
// each laid) and reported beside it. Prints the medians, the ratio to the floor, the longest
// still and the peak memory, and beside Google Benchmark's time the engine's trial balance query alone (engine_ms).
//
//   statements_benchmark --book col_bench_10k --book col_bench_100k [--benchmark_repetitions=5]
#include <QRadioButton>
#include "CmdButton.h"
#include "Msf.h"
#include "account_screen_loads.h"
#include "clsGenCompany.h"
#include "frmBalanceSheet.h"
#include "frmProfitLoss.h"
#include "frmTrialBalance.h"
#include "globals.h"
#include "modColFunction.h"
#include "two_sided_layout.h"

namespace {

using devtools::LoadCase;

// Per ledger: the opening (the opening entries and the year's lines before From), the debits and
// the credits of the period.
const char* const LedgerFiguresFloor =
    "SELECT d.Led_Sno, sum(d.Credit - d.Debit) FILTER (WHERE m.VchType_Sno = 8 OR m.Vch_Date < $1) "
    "AS o, "
    "sum(d.Debit) FILTER (WHERE m.VchType_Sno <> 8 AND m.Vch_Date >= $1) AS dr, "
    "sum(d.Credit) FILTER (WHERE m.VchType_Sno <> 8 AND m.Vch_Date >= $1) AS cr "
    "FROM AccVoucher_Detail d JOIN AccVoucher_Master m ON m.Mas_Sno = d.Mas_Sno "
    "WHERE NOT m.Vch_Cancel AND (m.VchType_Sno = 8 OR m.Vch_Date <= $2) GROUP BY d.Led_Sno";

constexpr int HeadingAndLastRows = 4;

// The floor of a load that laid `rows` rows of `cols` cells over the year opened.
double statementFloorMs(const QString& cnn, int rows, int cols) {
  int ledgers = 0;
  const double query = devtools::plainStatementMs(
      cnn, QString::fromLatin1(LedgerFiguresFloor),
      {db::Value::integer(gCompany->YearFrom()), db::Value::integer(gCompany->YearTo())}, ledgers);
  return query + devtools::bareGridAppendMs(rows, cols);
}

// A statement window over the financial year opened.
template <class Screen>
void setWholeYear(Screen& screen) {
  screen.setFromDt(gCompany->YearFrom());
  screen.setToDt(gCompany->YearTo());
  screen.SetPeriod();
}

void trialBalanceLedgerWise(benchmark::State& state, LoadCase* f, const QString& cnn) {
  devtools::logInForLastYear(cnn, QStringLiteral("StatementsBenchmark"));
  frmTrialBalance screen;
  setWholeYear(screen);
  screen.Opt(1).setChecked(true);  // "Show Transactions Also"
  screen.Cmd(4).click();           // "&Led wise": loads once before the timed runs
  for (auto _ : state) {
    devtools::timeLoad(*f, [&screen] { screen.LoadData(); });
    f->rows = screen.Msf().Rows() - HeadingAndLastRows;
    f->floorMs.push_back(statementFloorMs(cnn, f->rows, screen.Msf().Cols()));
  }
  state.counters["rows"] = f->rows;
  // The engine's share of a load: its query alone, as the screen calls it.
  QElapsedTimer clock;
  clock.start();
  GetTrialBalanceData(1, gCompany->YearFrom(), gCompany->YearTo(), 2, 0);
  state.counters["engine_ms"] = devtools::millisSince(clock);
}

// The profit and loss statement or the balance sheet of all branches over the same year, in
// the detailed view.
template <class Statement>
void twoSidedDetailed(benchmark::State& state, LoadCase* f, const QString& cnn) {
  devtools::logInForLastYear(cnn, QStringLiteral("StatementsBenchmark"));
  Statement screen;
  setWholeYear(screen);
  screen.SetGridHeading();
  screen.Cmd(2).click();  // "&Detail": loads once before the timed runs
  if (screen.NormalView()) {
    state.SkipWithError("the detailed view did not open");
    return;
  }
  for (auto _ : state) {
    devtools::timeLoad(*f, [&screen] { screen.LoadData(); });
    f->rows = screen.Msf().Rows() - accountreports::TwoSidedLayout::FixedRows;
    f->floorMs.push_back(statementFloorMs(cnn, f->rows, screen.Msf().Cols()));
  }
  state.counters["rows"] = f->rows;
}

}  // namespace

int main(int argc, char** argv) {
  return devtools::runLoadBenchmarks(
      argc, argv, "statements_benchmark",
      {{"TrialBalanceLedgerWise", 4, trialBalanceLedgerWise},
       {"ProfitLossDetailed", 4, twoSidedDetailed<frmProfitLoss>},
       {"BalanceSheetDetailed", 4, twoSidedDetailed<frmBalanceSheet>}});
}

// The voucher register's whole load (the engine list, the Cancel Type filter, the row texts and
// the grid filled offscreen) for one day, one month and the year of branch 1, each timed beside
// its floor at every iteration: one plain select of the same lines joined to their headers,
// types, ledgers and users, read into a Recordset through the same db::Command path. Twice: the
// direct vouchers the register lists when it opens, and every voucher (origin "All"), which
// brings in the loan side's postings. Books made by generate_book, each given by --book.
//
//   voucher_register_benchmark --book col_bench_10k --book col_bench_100k
#include "Command.h"
#include "Msf.h"
#include "Recordset.h"
#include "Txt.h"
#include "account_screen_loads.h"
#include "clsGenCompany.h"
#include "company_book.h"
#include "frmAccVoucher_Dis.h"
#include "globals.h"

namespace {

using devtools::LoadCase;

const QString FloorQuery = QStringLiteral(
    "SELECT m.Mas_Sno, m.Vch_Date, m.VchType_Sno, t.VchType_Name, t.Short_Name, m.Vch_No, m.Ref_No, d.RowNo, "
    "d.Led_Sno, l.Led_Name, d.Debit, d.Credit, d.IndRemarks, m.Vch_Remarks, m.Vch_Cancel, m.Vch_CRemarks, "
    "m.User_Sno, u.User_Name "
    "FROM AccVoucher_Master m JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno "
    "JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno "
    "LEFT JOIN GenUser_Table u ON u.User_SNo = m.User_Sno "
    "WHERE m.Vch_Date BETWEEN $1 AND $2 AND m.VchType_Sno <> 8 AND m.Branch_Sno = $3 AND ($4 = 0 OR m.Ref_No = 0) "
    "AND NOT m.Vch_Cancel ORDER BY m.Vch_Date, m.Mas_Sno, d.RowNo");

enum Span { Day, Month, Year };
enum Origin { Direct, All };

struct Period {
  core::DayNumber from = 0;
  core::DayNumber to = 0;
};

// The busiest day of the book's last month, that month, or the year up to its end; the user
// logged in to branch 1 for that year.
Period logInFor(const QString& cnn, Span span) {
  db::Command command(cnn);
  auto found = command.executeStatement(
      QStringLiteral("SELECT min(Vch_Date), max(Vch_Date), "
                     "(SELECT Vch_Date FROM AccVoucher_Master WHERE Branch_Sno = $1 AND Ref_No = 0 "
                     " GROUP BY Vch_Date ORDER BY count(*) DESC, Vch_Date DESC LIMIT 1) "
                     "FROM AccVoucher_Master WHERE Branch_Sno = $1 AND VchType_Sno <> 8"),
      {db::Value::integer(devtools::MainBranch)});
  if (!found || found->RecordCount() != 1) throw devtools::BookError(QStringLiteral("no vouchers: ") + command.SQLError());
  found->MoveFirst();
  const core::DayNumber first = found->Fields(0).toInt();
  const core::DayNumber last = found->Fields(1).toInt();
  const core::DayNumber busiest = found->Fields(2).toInt();
  devtools::logInForBenchmark(cnn, devtools::MainBranch, first, last, QStringLiteral("VoucherRegisterBenchmark"));
  gCompany->setlEntry(last);
  gAccountsType = 0;
  const QDate lastDate = core::toDate(last);
  switch (span) {
    case Day: return {busiest, busiest};
    case Month: return {core::toDayNumber(QDate(lastDate.year(), lastDate.month(), 1)), last};
    case Year: break;
  }
  return {first, last};
}

template <Span span, Origin origin>
void registerLoad(benchmark::State& state, LoadCase* f, const QString& cnn) {
  const Period period = logInFor(cnn, span);
  frmAccVoucher_Dis list;
  list.setFromDt(period.from);
  list.setToDt(period.to);
  list.setBranchSno(devtools::MainBranch);
  list.box(frmAccVoucher_Dis::OriginBox)->setText(origin == Direct ? QStringLiteral("Direct") : QStringLiteral("All"));
  const db::Params floorParams = {db::Value::integer(period.from), db::Value::integer(period.to),
                                  db::Value::integer(devtools::MainBranch), db::Value::integer(origin == Direct ? 1 : 0)};
  for (auto _ : state) {
    devtools::timeLoad(*f, [&list] { list.LoadData(); });
    if (!list.IsLoaded()) {
      state.SkipWithError("the register did not load");
      return;
    }
    int lines = 0;
    f->floorMs.push_back(devtools::plainStatementMs(cnn, FloorQuery, floorParams, lines));
    f->rows = list.grid()->Rows() - 1;
    state.counters["lines"] = lines;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Every voucher within 2x of its floor; the direct ones, a few lines a day, within 3x. A day's
  // load takes milliseconds, so it is timed more often than a year's for a steady median.
  return devtools::runLoadBenchmarks(argc, argv, "voucher_register_benchmark",
                                     {{"DirectDay", 3, registerLoad<Day, Direct>, 25},
                                      {"DirectMonth", 3, registerLoad<Month, Direct>, 15},
                                      {"DirectYear", 3, registerLoad<Year, Direct>, 9},
                                      {"AllDay", 2, registerLoad<Day, All>, 25},
                                      {"AllMonth", 2, registerLoad<Month, All>, 9},
                                      {"AllYear", 2, registerLoad<Year, All>, 5}});
}

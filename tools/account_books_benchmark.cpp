// The heaviest account book loads on books made by generate_book, each beside its floor: the
// receivables' bill-wise outstanding in the detailed view as on the year's last day, the day book
// of the whole year for all branches and the cash ledger's voucher list of that year. A floor is
// the same rows fetched by one plain statement plus the same number of prepared rows appended to
// a bare grid; the day book's and the cash ledger's floors read their statements a piece at a
// time, as the screens read theirs, and the day book's is the faster of two reads of the same
// lines: the statement written for it and the screen's own list read bare. Prints every median,
// the ratio to its floor, the growth beside the floor's, each load's peak (the cash ledger's
// below 500 MB) and the peak memory of the run with its target (below 150 MB on the 10,000-loan
// book, 1 GB on larger ones) and the longest each load left its window still. The screens are
// shown (offscreen): a shown grid lays out and paints its rows as a person's does. Beside them
// two loan report screens through their own loads, every branch: the collection list of the
// book's last month and the pending dues as on its last day, each against its report's floor
// statement (loan_report_cases), read as the screen reads its own (the list a piece at a time),
// with its rows appended to a bare grid.
//
//   account_books_benchmark --book col_bench_10k --book col_bench_100k [--benchmark_repetitions=5]
#include <algorithm>
#include <memory>
#include "CmdButton.h"
#include "account_screen_loads.h"
#include "Command.h"
#include "Msf.h"
#include "Txt.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "clsVoucher.h"
#include "clsAccQuery.h"
#include "freed_memory.h"
#include "day_book_rows.h"
#include "clsBranch.h"
#include "clsColReport.h"
#include "frmAccDayBook.h"
#include "frmLedgerVoucher.h"
#include "frmLoanCollectionList.h"
#include "frmLoanPendingReport.h"
#include "frmOutStandingLedger.h"
#include "globals.h"
#include "loan_report_cases.h"
#include "schema/clsGenSetup.h"

namespace {

using devtools::LoadCase;

const char* const BillsFloor =
    "WITH pend AS (SELECT b.Led_Sno, b.Ref_Sno, sum(b.Credit - b.Debit) AS pending, min(b.Ref_Name) AS ref_name, "
    "max(b.DueDays) AS due_days, min(b.Vch_Date) AS bill_date FROM AccBillBreak_Detail b "
    "JOIN AccVoucher_Master m ON m.Mas_Sno = b.Mas_Sno WHERE b.AdjNo <> 0 AND NOT m.Vch_Cancel "
    "AND (m.VchType_Sno = 8 OR m.Vch_Date <= $1) GROUP BY b.Led_Sno, b.Ref_Sno HAVING sum(b.Credit - b.Debit) < 0) "
    "SELECT p.Ref_Sno, p.Led_Sno, l.Led_Name, NULL::integer AS Grp, p.bill_date, p.ref_name, p.pending AS OpnAmt, "
    "p.pending AS Amount, p.due_days, 0 AS Mas_Sno, 0 AS VchType_Sno, 0 AS RefNo, 0 AS Entry_Date, 0 AS Kind "
    "FROM pend p JOIN AccLedger_Master l ON l.Led_Sno = p.Led_Sno "
    "UNION ALL SELECT b.Ref_Sno, b.Led_Sno, l.Led_Name, b.Ref_Sno, 0, '', 0, b.Credit - b.Debit, 0, m.Mas_Sno, "
    "m.VchType_Sno, m.Ref_No, m.Vch_Date, 1 FROM pend p "
    "JOIN AccBillBreak_Detail b ON b.Led_Sno = p.Led_Sno AND b.Ref_Sno = p.Ref_Sno "
    "JOIN AccVoucher_Master m ON m.Mas_Sno = b.Mas_Sno JOIN AccLedger_Master l ON l.Led_Sno = b.Led_Sno "
    "WHERE NOT m.Vch_Cancel AND (m.VchType_Sno = 8 OR m.Vch_Date <= $1) ORDER BY 3, 1, 14, 13";

const char* const DayBookFloor =
    "SELECT m.Vch_Date, m.Mas_Sno, m.VchType_Sno, t.Short_Name, m.Vch_No, m.Ref_No, l.Led_Name, l.Led_GrpSno, "
    "g.Led_GrpName, d.Debit, d.Credit, d.IndRemarks, m.Vch_Remarks FROM AccVoucher_Master m "
    "JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno "
    "JOIN AccLedGrp_Master g ON g.Led_GrpSno = l.Led_GrpSno JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno "
    "WHERE m.VchType_Sno <> 8 AND NOT m.Vch_Cancel AND m.Vch_Date BETWEEN $1 AND $2 AND l.Led_GrpSno <> 22 "
    "ORDER BY m.Vch_Date, m.Mas_Sno, d.RowNo";

// The list the day book reads, for every branch, every type and number, every origin.
const char* const DayBookList = "SELECT * FROM Stp_AccVoucherList($1, $2, 0, 0, '', $3, 0)";

// Every line of the period's vouchers that hold a line of the ledger, with what the list shows of
// them: the ledger's own line stands for the voucher, the others for its detail lines.
const char* const LedgerFloor =
    "SELECT m.Mas_Sno, m.Vch_Date, m.VchType_Sno, t.VchType_Name, m.Vch_No, m.Ref_No, m.Vch_Remarks, d.RowNo, "
    "l.Led_Name, d.Debit, d.Credit FROM AccVoucher_Master m JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno "
    "JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno "
    "WHERE m.VchType_Sno <> 8 AND NOT m.Vch_Cancel AND m.Vch_Date BETWEEN $1 AND $2 "
    "AND m.Mas_Sno IN (SELECT x.Mas_Sno FROM AccVoucher_Detail x WHERE x.Led_Sno = $3) "
    "ORDER BY m.Vch_Date, m.Mas_Sno, d.RowNo";

void outstandingReceivables(benchmark::State& state, LoadCase* f, const QString& cnn) {
  devtools::logInForLastYear(cnn, QStringLiteral("AccountBooksBenchmark"));
  frmOutStandingLedger screen;
  screen.setAdjNature(2);
  screen.setOutStandingType(1);
  screen.setHandedPeriod(gCompany->YearFrom(), gCompany->YearTo());
  screen.SetPeriod();
  screen.SetGridHeading();
  screen.Cmd(2).click();  // the detailed view: every bill with its entry lines
  devtools::showScreen(screen);
  for (auto _ : state) {
    devtools::timeLoad(*f, [&screen] { screen.LoadData(); });
    int rows = 0;
    const double query = devtools::plainStatementMs(cnn, QString::fromLatin1(BillsFloor),
                                                    {db::Value::integer(gCompany->YearTo())}, rows);
    f->floorMs.push_back(query + devtools::bareGridAppendMs(screen.Msf().Rows() - 1, screen.Msf().Cols()));
    f->rows = screen.Msf().Rows() - 1;
  }
  state.counters["rows"] = f->rows;
}

void dayBookYear(benchmark::State& state, LoadCase* f, const QString& cnn) {
  devtools::logInForLastYear(cnn, QStringLiteral("AccountBooksBenchmark"));
  frmAccDayBook book;
  devtools::showScreen(book);  // its first load, of the day it opens on, is not timed
  book.SetPeriod();
  // The period as a person enters it: the From box, then the To box, whose check loads.
  bool cancel = false;
  book.Txt(0).setText(clsUtility::DateToText(gCompany->YearFrom()));
  emit book.Txt(0).Validate(0, cancel);
  book.Txt(1).setText(clsUtility::DateToText(gCompany->YearTo()));
  emit book.Txt(1).Validate(1, cancel);
  for (auto _ : state) {
    devtools::timeLoad(*f, [&book] { book.LoadData(); });
    f->rows = book.Msf().Rows() - 1;
    const int cols = book.Msf().Cols();
    // The screen's rows go before the floor runs: the process holds one year's rows at a time,
    // so its peak is the larger of the two, not their sum.
    book.Msf().setRows(1);
    // The server plans the two statements apart, and on some books the written one's plan is the
    // slower (on the 10,000-loan book the server reads its lines in 0.65 s, the list's in 0.39 s):
    // a floor the screen beats bounds nothing, so the faster read is the floor.
    const db::Value from = db::Value::integer(gCompany->YearFrom());
    const db::Value to = db::Value::integer(gCompany->YearTo());
    // The list also brings the cash lines the screen reads and lays aside (a few in a hundred).
    int rows = 0;
    const double written = devtools::pieceWiseFloorMs(cnn, QString::fromLatin1(DayBookFloor), {from, to},
                                                      clsVoucher::ListPieceRows, cols, rows);
    const double list = devtools::pieceWiseFloorMs(cnn, QString::fromLatin1(DayBookList),
                                                   {from, to, db::Value::integer(gAccountsType)},
                                                   clsVoucher::ListPieceRows, cols, rows);
    f->floorMs.push_back(std::min(written, list));
  }
  state.counters["rows"] = f->rows;
}

// The cash ledger's voucher list of the year, all branches, as the ledger list opens it.
void ledgerCashYear(benchmark::State& state, LoadCase* f, const QString& cnn) {
  devtools::logInForLastYear(cnn, QStringLiteral("AccountBooksBenchmark"));
  const int cash = devtools::firstInt(
      cnn, QStringLiteral("SELECT min(Led_Sno) FROM AccLedger_Master WHERE Led_GrpSno = $1"),
      {db::Value::integer(accountreports::CashGroup)});
  // What the process holds before the screen and after it is gone, its freed memory given back
  // as a closing screen's window does: a closed report leaves the process about as it was.
  const double before = devtools::residentMb();
  auto screen = std::make_unique<frmLedgerVoucher>();
  frmLedgerVoucher& list = *screen;
  devtools::showScreen(list);  // shown before a ledger is chosen, its first load reads no rows
  accountreports::LedgerSelection cashYear;
  cashYear.ledSno = cash;
  cashYear.ledName = QStringLiteral("Cash");
  cashYear.fromDt = gCompany->YearFrom();
  cashYear.toDt = gCompany->YearTo();
  list.setSelection(cashYear);
  list.SetPeriod();
  for (auto _ : state) {
    devtools::timeLoad(*f, [&list] { list.LoadData(); });
    f->rows = list.Msf().Rows() - 1;
    const int cols = list.Msf().Cols();
    list.Msf().setRows(1);  // the screen's rows go before the floor's are laid
    int rows = 0;
    f->floorMs.push_back(devtools::pieceWiseFloorMs(
        cnn, QString::fromLatin1(LedgerFloor),
        {db::Value::integer(cashYear.fromDt), db::Value::integer(cashYear.toDt), db::Value::integer(cash)},
        clsAccQuery::LedgerPieceRows, cols, rows));
  }
  state.counters["rows"] = f->rows;
  screen.reset();
  db::giveBackFreedMemory();
  state.counters["MB_before"] = before;
  state.counters["MB_closed"] = devtools::residentMb();
}

// A loan report screen's load beside its floor: the report's floor statement, read in the
// screen's pieces of pieceRows records (0: at once), its rows appended to a bare grid. Every
// branch is read, as the floor reads the whole book.
void loanReportLoad(benchmark::State& state, LoadCase* f, const QString& cnn, const char* floorCase, int pieceRows,
                    loanreports::ReportListScreen& screen, const std::function<void()>& load) {
  const devtools::ReportArguments book = devtools::reportArgumentsOf(cnn);
  const devtools::ReportCase& floor = devtools::reportCase(floorCase);
  vorn::Msf& grid = *screen.grid();
  for (auto _ : state) {
    devtools::timeLoad(*f, load);
    f->rows = grid.Rows() - 1;
    const int cols = grid.Cols();
    grid.setRows(1);  // the screen's rows go before the floor's are laid
    int rows = 0;
    const db::Params params = floor.floorParams(book);
    f->floorMs.push_back(pieceRows > 0 ? devtools::pieceWiseFloorMs(cnn, floor.floorSql, params, pieceRows, cols, rows)
                                       : devtools::plainStatementMs(cnn, floor.floorSql, params, rows) +
                                             devtools::bareGridAppendMs(rows, cols));
  }
  state.counters["rows"] = f->rows;
}

// The collection list of the book's last month, all loan types, read a piece at a time into
// its growing grid.
void collectionListMonth(benchmark::State& state, LoadCase* f, const QString& cnn) {
  devtools::logInForLastYear(cnn, QStringLiteral("AccountBooksBenchmark"));
  gBranch->setBranchSno(0);
  const devtools::ReportArguments book = devtools::reportArgumentsOf(cnn);
  frmLoanCollectionList list;
  list.setFromDt(book.monthFrom);
  list.setToDt(book.monthTo);
  devtools::showScreen(list);  // opened from the menu: the option frame, no rows read
  loanReportLoad(state, f, cnn, "GetCollectionListRs", clsColReport::CollectionListPieceRows, list, [&list] { list.LoadReport(); });
}

// The pending dues as on the last day of the book's last month, every due.
void pendingDues(benchmark::State& state, LoadCase* f, const QString& cnn) {
  devtools::logInForLastYear(cnn, QStringLiteral("AccountBooksBenchmark"));
  gBranch->setBranchSno(0);
  const devtools::ReportArguments book = devtools::reportArgumentsOf(cnn);
  frmLoanPendingReport dues;
  devtools::showScreen(dues);  // the option frame, no rows read
  dues.setAsOn(book.monthTo);
  loanReportLoad(state, f, cnn, "GetLoanPendingDetailsRs", 0, dues, [&dues] { dues.LoadData(); });
}

}  // namespace

int main(int argc, char** argv) {
  // On the 10,000-loan book the whole program stays below 150 MB; the cash ledger's year below
  // 500 MB on any book.
  return devtools::runLoadBenchmarks(argc, argv, "account_books_benchmark",
                                     {{"OutstandingReceivablesDetail", 2, outstandingReceivables},
                                      {"DayBookYear", 3, dayBookYear},
                                      {"LedgerCashYear", 2, ledgerCashYear, 3, 500},
                                      {"CollectionListMonth", 2, collectionListMonth},
                                      {"PendingDues", 2, pendingDues}},
                                     150);
}

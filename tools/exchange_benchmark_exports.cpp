// exchange_benchmark, the two export files for every live loan of the book, each against a
// floor: the same rows fetched by plain statements into recordsets and written out unformatted
// (every field's text, TAB between fields). "ZavCol.xml" covers branch 1 as on the last loan
// date, with every receipt line of its live loans; "LiveLoans.xml" every branch. Target: each
// within 2x its floor.
#include <cstdio>
#include <memory>
#include <utility>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include "Command.h"
#include "Recordset.h"
#include "benchmark_support.h"
#include "company_book.h"
#include "exchange_benchmark_cases.h"
#include "live_loans_export.h"
#include "mobile_export.h"

namespace {

// Every statement here gets the same two parameters, $1 the branch and $2 the as-on day number,
// though only the third one uses $2. The fourth adds up the three parts of a receipt line and
// keeps loans whose balance is above zero: 1000 lent + 200 interest - 300 - 100 leaves 800, so its
// lines are fetched.
const QString MobileFloorQueries[] = {
    QStringLiteral("SELECT Area_Sno, Area_Name, Area_mName, Area_Slno FROM AccArea_Master "
                   "WHERE Branch_Sno = $1 OR Std_Flag ORDER BY Area_Sno"),
    QStringLiteral("SELECT Party_Sno, Party_Id, Party_mId, Led_Name, Led_mName, Ph_Off, Party_IndexPos, Area_Sno "
                   "FROM Vi_ColPartyMaster WHERE Party_BranchSno = $1 ORDER BY Party_Sno"),
    QStringLiteral("SELECT * FROM Vi_ColLoanPayment WHERE Status = 2 AND Loan_Date <= $2 AND Loan_BranchSno = $1 "
                   "ORDER BY Area_Slno, Party_IndexPos, Loan_Date, Loan_Serial"),
    QStringLiteral("SELECT D.Loan_Sno, M.Rcpt_Date, D.Rcpt_Amount + D.Rcpt_Default + D.Rcpt_Less "
                   "FROM ColLoanPayment L JOIN ColLoanReceipt_Detail D ON D.Loan_Sno = L.Loan_Sno "
                   "JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno "
                   "WHERE L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt > 0 "
                   "AND L.Loan_BranchSno = $1 ORDER BY D.Loan_Sno, M.Rcpt_Date, D.Det_Sno"),
};

// There is no branch condition, and the balance test is <> 0, so an overpaid loan with a negative
// balance is kept too. The left joins keep loans whose ledger has no address or area; NULLS FIRST
// puts those at the head. The inner joins need a party and its ledger for each loan.
const QString LiveLoansFloorQuery = QStringLiteral(
    "SELECT AR.Area_Sno, AR.Area_Name, AR.Area_Under, AR.Std_Flag, P.Party_Sno, P.Party_ID, B.Led_Name, "
    "P.Party_IndexPos, P.Party_Grnt, AD.Ph_Mobile, AD.Led_Father, AD.Led_Add1, AD.Led_Add2, AD.Led_Add3, "
    "L.Loan_Sno, L.Loan_Date, L.Loan_EntryType, L.Loan_Type, L.Loan_ColnDay, L.Loan_Amount, L.Loan_Interest, "
    "L.Loan_RcvdAmt, L.Loan_RcptAmt, L.Loan_TotDues, L.Loan_DueAmt, L.Loan_DueStarts, L.Loan_DueMature, "
    "L.Loan_CRemarks "
    "FROM ColLoanPayment L JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno "
    "JOIN AccLedger_Master B ON B.Led_Sno = P.Party_LedSno "
    "LEFT JOIN Vi_ColPartyAddress AD ON AD.Led_Sno = B.Led_Sno "
    "LEFT JOIN AccArea_Master AR ON AR.Area_Sno = AD.Area_Sno "
    "WHERE L.Loan_Amount + L.Loan_Interest - L.Loan_RcvdAmt - L.Loan_RcptAmt <> 0 "
    "ORDER BY AR.Area_Sno NULLS FIRST, P.Party_Sno, L.Loan_Date, L.Loan_Sno");

// The cases are plain function pointers that receive only the benchmark state, so the connection
// string, folder and date they share are kept here and filled by prepare.
QString bookCnn;
// Held by pointer so that the directory is made in prepare and not during static initialisation.
// QTemporaryDir removes it with its files when the pointer is destroyed at exit.
std::unique_ptr<QTemporaryDir> folder;
core::DayNumber asOn = 0;

QString pathOf(const char* name) { return folder->filePath(QString::fromLatin1(name)); }

// A null result becomes a BookError that carries the command's own error text, so callers can use
// the recordset without testing it.
std::unique_ptr<db::Recordset> fetch(const QString& sql, const db::Params& params) {
  db::Command command(bookCnn);
  auto rows = command.executeStatement(sql, params);
  if (!rows) throw devtools::BookError(QStringLiteral("floor query: ") + command.SQLError());
  return rows;
}

// Every field's text, TAB between fields and a line end after each row.
void writeUnformatted(QFile& file, db::Recordset& rows) {
  // If Eof holds straight after MoveFirst the set adds nothing to the file, not even an empty
  // line.
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    QString line;
    for (int column = 0; column < rows.fieldCount(); ++column) {
      // The TAB goes before every column but the first, so a row of three fields has two TABs and
      // none at its end.
      if (column > 0) line += u'\t';
      line += rows.Fields(column).toText();
    }
    line += QStringLiteral("\r\n");
    file.write(line.toUtf8());
  }
}

void writeFloor(const char* name, const std::vector<std::unique_ptr<db::Recordset>>& sets) {
  // Opening with WriteOnly alone truncates, so each pass writes a full file again instead of
  // growing the last one. The file closes when this function returns, which puts the final flush
  // inside the measured time.
  QFile file(pathOf(name));
  if (!file.open(QIODevice::WriteOnly)) throw devtools::BookError(file.errorString());
  for (const auto& rows : sets) writeUnformatted(file, *rows);
}

// Number and text both come from asOn, so the two forms of the date cannot disagree.
exchange::MobileExportChoice mobileChoice() {
  exchange::MobileExportChoice choice;
  choice.asOn = asOn;
  choice.asOnText = core::dayNumberToText(asOn);
  return choice;
}

// Has to run before any case, because pathOf dereferences folder and fetch needs bookCnn. The
// assignment of bookCnn comes first for the fetch further down.
void prepare(const QString& cnn) {
  bookCnn = cnn;
  folder = std::make_unique<QTemporaryDir>();
  // An aggregate without GROUP BY gives exactly one row even on an empty table, and coalesce then
  // turns the missing date into 0.
  auto last = fetch(QStringLiteral("SELECT coalesce(max(Loan_Date), 0), count(*) FILTER (WHERE Loan_Amount + "
                                   "Loan_Interest - Loan_RcvdAmt - Loan_RcptAmt <> 0) FROM ColLoanPayment"),
                    {});
  last->MoveFirst();
  asOn = last->Fields(0).toInt();
  std::printf("live loans: %d, as on %s\n", last->Fields(1).toInt(), qPrintable(core::dayNumberToText(asOn)));
}

void BM_MobileFloor(benchmark::State& state) {
  for (auto _ : state) {
    // All four recordsets are held in memory before the first byte is written, and freeing them at
    // the end of the pass is measured as well.
    std::vector<std::unique_ptr<db::Recordset>> sets;
    for (const QString& sql : MobileFloorQueries)
      sets.push_back(fetch(sql, {db::Value::integer(devtools::MainBranch), db::Value::integer(asOn)}));
    writeFloor("mobile_floor.txt", sets);
  }
}

void BM_MobileExport(benchmark::State& state) {
  // Made once outside the loop, so constructing the writer is not part of the measured time.
  exchange::MobileExport writer(bookCnn, devtools::MainBranch, QStringLiteral("benchmark"), QDate::currentDate());
  for (auto _ : state) {
    if (!writer.ExportMobileXml(pathOf("ZavCol.xml"), mobileChoice()))
      throw devtools::BookError(QStringLiteral("ZavCol.xml was not written"));
  }
}

void BM_LiveLoansFloor(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::unique_ptr<db::Recordset>> sets;
    sets.push_back(fetch(LiveLoansFloorQuery, {}));
    writeFloor("live_loans_floor.txt", sets);
  }
}

void BM_LiveLoansExport(benchmark::State& state) {
  for (auto _ : state) {
    // The result reports failure through its saved flag, which is turned into an exception here so
    // that a failed export cannot pass for a fast one.
    const exchange::LiveLoansResult result = exchange::ExportLiveLoans(bookCnn, pathOf("LiveLoans.xml"));
    if (!result.saved) throw devtools::BookError(QStringLiteral("LiveLoans.xml: ") + result.failure);
  }
}

}  // namespace

namespace devtools {

void registerExportFileCases(const QString& cnn) {
  prepare(cnn);
  // These names are what compareExportFiles looks up, so a renamed case must be renamed there too.
  const std::pair<const char*, void (*)(benchmark::State&)> cases[] = {
      {"BM_MobileFloor", BM_MobileFloor},
      {"BM_MobileExport", BM_MobileExport},
      {"BM_LiveLoansFloor", BM_LiveLoansFloor},
      {"BM_LiveLoansExport", BM_LiveLoansExport},
  };
  for (const auto& [name, run] : cases)
    benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond);
}

void compareExportFiles(const TimingReporter& reporter) {
  // The last number is the allowed ratio: with a floor of 300 ms the export may take 600 ms.
  reporter.compare("ZavCol.xml", "BM_MobileExport", "BM_MobileFloor", 2.0);
  reporter.compare("LiveLoans.xml", "BM_LiveLoansExport", "BM_LiveLoansFloor", 2.0);
}

}  // namespace devtools

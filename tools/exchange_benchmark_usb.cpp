// exchange_benchmark, the USB day file: 10,000 collections spread over the main branch's live
// loans (some loans more than once; serials all known, every record passing the checks, so no
// box is shown) read from the day file and stored as one receipt, from Load to commit, against
// the receipt-save floor (one multi-row INSERT of the same voucher, lines and receipt rows, keys
// and trigger on) and against clsLoanReceipt.Save of the same receipt. Targets: the import
// within 4x the floor and 1.5x the save alone.
#include <memory>
#include <random>
#include <utility>
#include <vector>
#include <benchmark/benchmark.h>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include "Connection.h"
#include "DayTransactionFile.h"
#include "Fieldpad.h"
#include "Recordset.h"
#include "agentsync_clock.h"
#include "bare_inserts.h"
#include "benchmark_support.h"
#include "clsGenCompany.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsReceiptDetail.h"
#include "colReceipts.h"
#include "company_book.h"
#include "device_receipts.h"
#include "entry_date_check.h"
#include "helpers.h"
#include "exchange_benchmark_cases.h"
#include "fieldpad_device.h"
#include "frmMain.h"
#include "globals.h"
#include "receipt_import.h"

namespace {

// Sets the number of lines in the day file and is also the figure shown as the "collections"
// counter.
constexpr int Collections = 10000;

// State shared by the cases, filled in place by prepare through a reference because QTemporaryDir
// cannot be copied.
struct Bench {
  QString cnn;
  QDate day;
  int agent = 0;
  // The day file's bytes, built once and written to disk again for each pass.
  QByteArray dayFile;
  QTemporaryDir home;
};

Bench& bench() {
  // A function-local static is built on the first call, so no temporary directory is made before
  // prepare needs it.
  static Bench made;
  return made;
}

// Connects through bench().cnn, which must therefore be set before the first call. No rows give an
// empty string, which toInt turns into 0.
QString firstValue(const QString& sql) {
  db::Connection connection;
  connection.open(bench().cnn);
  db::Recordset rows = connection.execute(sql, {});
  rows.MoveFirst();
  return rows.Eof() ? QString() : rows.Fields(0).toText();
}

void prepare(const QString& cnn) {
  Bench& b = bench();
  b.cnn = cnn;
  const int lastLoan = firstValue(QStringLiteral("SELECT max(Loan_Date) FROM ColLoanPayment")).toInt();
  // The day after the last loan, but not past the end of the year used for the login below. A last
  // loan on 10 March 2025 gives 11 March; one on 31 March 2025 would give 1 April and is held at
  // 31 March.
  b.day = std::min(core::toDate(lastLoan + 1), QDate(2025, 3, 31));
  b.agent = firstValue(QStringLiteral("SELECT min(Led_Sno) FROM AccLedger_Master WHERE Led_GrpSno = 30")).toInt();
  devtools::logInForBenchmark(cnn, devtools::MainBranch, core::toDayNumber(QDate(2024, 4, 1)),
                              core::toDayNumber(QDate(2025, 3, 31)), QStringLiteral("ExchangeBench"));
  db::Connection connection;
  connection.open(cnn);
  // A serial is used only if it occurs once in the branch regardless of case, so "a12" beside
  // "A12" rules out both. The inner query has no balance condition, so a closed loan with the same
  // serial rules it out as well.
  db::Recordset loans = connection.execute(
      QStringLiteral("SELECT Loan_Serial FROM ColLoanPayment WHERE Loan_BranchSno = 1 AND "
                     "Loan_Amount + Loan_Interest - Loan_RcvdAmt - Loan_RcptAmt > 0 AND upper(Loan_Serial) IN "
                     "(SELECT upper(Loan_Serial) FROM ColLoanPayment WHERE Loan_BranchSno = 1 "
                     "GROUP BY upper(Loan_Serial) HAVING count(*) = 1) ORDER BY Loan_Sno"),
      {});
  QStringList serials;
  for (loans.MoveFirst(); !loans.Eof(); loans.MoveNext()) serials << loans.Fields(0).toText();
  if (serials.isEmpty()) throw devtools::BookError(QStringLiteral("the book has no live loans in branch 1"));
  // The fixed seed makes the same book give the same day file on every run. The numbers are
  // reduced with % and not by a standard distribution, whose results may differ between libraries.
  std::mt19937 random(7);
  const QString date = b.day.toString(QStringLiteral("dd/MM/yyyy"));
  for (int i = 0; i < Collections; ++i) {
    // Every loan once in turn, then loans at random: some are collected twice.
    const QString serial = i < serials.size() ? serials[i] : serials[static_cast<int>(random() % serials.size())];
    // Each line has 17 fields: the loan serial is the third, the amount the fourth, from 10 to 99,
    // and the agent the last. BM_UsbLoanLookUp relies on the serial's place.
    b.dayFile += QStringLiteral("%1,DL,%2,%3,0,0,0,0,%4,10:15:00,C,CH,,,,,%5\r\n")
                     .arg(i + 1)
                     .arg(serial)
                     .arg(10 + static_cast<int>(random() % 90))
                     .arg(date)
                     .arg(b.agent)
                     .toLatin1();
  }
  // Home and device folder both lie in the temporary directory, and both variables are set before
  // the device is initialised and frmMain is first used.
  qputenv("ZAVCOL_HOME", b.home.path().toUtf8());
  const QString device = b.home.path() + QStringLiteral("/pad");
  qputenv("ZAVCOL_FIELDPAD", device.toUtf8());
  fieldpad::Fieldpad::setMountRootsForTesting(QStringList());
  fieldpad_device::init(device, QStringLiteral("FP-BENCH"));
  // The clock stands at 09:00 UTC on the benchmark day, so the program's date matches the one in
  // the file's name and lines whenever the benchmark is run.
  agentsync::setClockForTesting([] { return QDateTime(bench().day, QTime(9, 0), Qt::UTC); });
  agentsync::frmMain::instance().preparedWorkFolder();
}

// Truncate replaces whatever an earlier pass left under this name, so every pass starts from the
// same lines. The cases call it with the timer paused.
void writeDayFile() {
  QFile file(agentsync::frmMain::workFolderPath() + u'/' + agentsync::DayTransactionFile::nameFor(bench().day));
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bench().dayFile);
}

// The import as the device screen runs it, from Load to commit; nullptr when it failed.
std::unique_ptr<exchange::ReceiptImport> resolvedImport(agentsync::colReceipts& receipts) {
  // Reads what writeDayFile has put in the work folder, so that call must come first.
  if (!receipts.Load()) return nullptr;
  const auto checks = exchange::deviceReceiptChecks(exchange::agentLedgers());
  auto import = std::make_unique<exchange::ReceiptImport>(
      exchange::deviceImportOptions(QStringLiteral("exchange_benchmark"), checks, currentEntryDateLimits()));
  const QString name = agentsync::DayTransactionFile::nameFor(bench().day);
  // The records are moved into the import, since the list is not needed again.
  for (exchange::IncomingReceipt& record : exchange::deviceReceipts(receipts, name)) import->add(std::move(record));
  // Any outcome but Ready ends in nullptr and the import with its error text is dropped, which is
  // why the callers report a fixed message.
  if (import->resolve() != exchange::ReceiptImport::Outcome::Ready) return nullptr;
  return import;
}

void BM_UsbDayFileImport(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    writeDayFile();
    state.ResumeTiming();
    agentsync::colReceipts receipts;
    auto import = resolvedImport(receipts);
    // store is reached only when the import resolved; the message below tells the two failures
    // apart by the same null test.
    if (!import || import->store() != exchange::ReceiptImport::Outcome::Stored) {
      state.SkipWithError(import ? qPrintable(import->errorText()) : "the import did not resolve");
      break;
    }
    // Done only after a successful store, and still within the measured time.
    receipts.ArchiveDayFile();
  }
  state.counters["collections"] = Collections;
}

// Loading and resolving happen with the timer stopped, so what is measured is essentially Save. A
// return of 0 counts as a refusal and ends the case.
void BM_UsbReceiptSaveAlone(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    writeDayFile();
    agentsync::colReceipts receipts;
    auto import = resolvedImport(receipts);
    state.ResumeTiming();
    if (!import || import->receipts().empty() || import->receipts()[0]->Save(gCnnStr, 0) == 0) {
      state.SkipWithError("the save was refused");
      break;
    }
  }
}

// The floor: each time the same rows as a freshly resolved receipt, in one INSERT statement.
void BM_UsbReceiptFloor(benchmark::State& state) {
  // One connection serves all passes and is opened before the loop, so connecting is not measured.
  db::Connection connection;
  connection.open(bench().cnn);
  for (auto _ : state) {
    state.PauseTiming();
    writeDayFile();
    agentsync::colReceipts receipts;
    auto import = resolvedImport(receipts);
    if (!import || import->receipts().empty()) {
      state.SkipWithError("the import did not resolve");
      break;
    }
    clsLoanReceipt& receipt = *import->receipts()[0];
    // The loan, party ledger and amount of each line are copied into plain structs while the timer
    // is paused, leaving the INSERT as the measured work.
    std::vector<devtools::BareReceiptLine> lines;
    for (const auto& line : *receipt.ReceiptDetails())
      lines.push_back({line->LoanLedger()->Sno(), line->LoanLedger()->Party()->Ledger()->LedSno(), line->Amount()});
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        devtools::insertBareReceipt(connection, receipt.SeriesSno(), receipt.RcptDate(), bench().agent, lines));
  }
}

// The one look-up of the day's 10,000 serials, part of the import above.
void BM_UsbLoanLookUp(benchmark::State& state) {
  QStringList serials;
  // The piece after the last line feed is empty and is skipped. The carriage return left by the
  // split sits in the last field and does not touch the serial, field 2 counted from 0.
  for (const QByteArray& line : bench().dayFile.split('\n'))
    if (!line.isEmpty()) serials << QString::fromLatin1(line.split(',').value(2));
  // Loans collected more than once are asked for once: 10,000 lines over 4,000 loans make a list
  // of 4,000 serials.
  serials.removeDuplicates();
  for (auto _ : state) {
    clsLoanLedger ledger;
    benchmark::DoNotOptimize(ledger.LookUpLoans(gCnnStr, serials, collection::LookUpBy::Serial, devtools::MainBranch));
  }
}

}  // namespace

namespace devtools {

void registerUsbDayFileCases(const QString& cnn) {
  prepare(cnn);
  const std::pair<const char*, void (*)(benchmark::State&)> cases[] = {
      {"BM_UsbDayFileImport", BM_UsbDayFileImport},
      {"BM_UsbReceiptSaveAlone", BM_UsbReceiptSaveAlone},
      {"BM_UsbReceiptFloor", BM_UsbReceiptFloor},
      {"BM_UsbLoanLookUp", BM_UsbLoanLookUp},
  };
  // Three fixed passes instead of a count chosen by the library, which matters because a pass can
  // store a receipt in the book. The setting also adds "/iterations:3" to the reported name.
  for (const auto& [name, run] : cases)
    benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond)->Iterations(3);
}

void compareUsbDayFile(const TimingReporter& reporter) {
  // The names carry the iterations suffix the library adds, so they have to change together with
  // the Iterations call above.
  reporter.compare("USB day file import", "BM_UsbDayFileImport/iterations:3",
                   "BM_UsbReceiptFloor/iterations:3", 4.0);
  reporter.compare("USB day file import", "BM_UsbDayFileImport/iterations:3",
                   "BM_UsbReceiptSaveAlone/iterations:3", 1.5, "the save alone");
}

}  // namespace devtools

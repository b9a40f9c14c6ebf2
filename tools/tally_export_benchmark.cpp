// The export's vouchers step for the whole year of a book made by generate_book (the lines
// handed to the export object and "Vouchers.xml" written, through the export screen offscreen),
// beside its floor: the same lines fetched by one plain statement plus as many elements written
// with a bare QXmlStreamWriter to a file. Prints the medians, the ratio to the floor and the
// peak memory of the run.
//
//   tally_export_benchmark --book col_bench_10k --book col_bench_100k
#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include "Command.h"
#include "ConnectionString.h"
#include "Txt.h"
#include "benchmark_support.h"
#include "clsGenCompany.h"
#include "company_book.h"
#include "console_prompts.h"
#include "frmExportTally.h"
#include "globals.h"

namespace {

struct Figures {
  std::vector<double> exportMs, floorMs;
  int lines = 0;
};
std::map<std::string, Figures> figures;

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

QString connectionOf(const QString& book) {
  return db::ConnectionString::parse(book.contains(u'=') ? book : QStringLiteral("dbname=") + book).toString();
}

int intOf(const QString& cnn, const QString& sql, const db::Params& params = {}) {
  db::Command command(cnn);
  auto rows = command.executeStatement(sql, params);
  if (!rows || rows->RecordCount() == 0) return 0;
  rows->MoveFirst();
  return rows->Fields(0).toInt();
}

// The financial year of the book's last voucher, a user logged in to the main branch, view All.
void openBook(const QString& cnn) {
  const int last = intOf(cnn, QStringLiteral("SELECT max(Vch_Date) FROM AccVoucher_Master"));
  const int yearFrom = intOf(cnn, QStringLiteral("SELECT Udf_AccYearStart($1)"), {db::Value::integer(last)});
  const int yearTo = core::toDayNumber(core::toDate(yearFrom).addYears(1).addDays(-1));
  devtools::logInForBenchmark(cnn, devtools::MainBranch, yearFrom, yearTo, QStringLiteral("TallyExportBenchmark"));
  gAccountsType = 0;
}

const char* const LinesFloor =
    "SELECT m.Mas_Sno, t.VchType_Name, m.Vch_Date, m.Vch_No, m.Vch_Remarks, l.Led_Name, d.Debit, d.Credit "
    "FROM AccVoucher_Master m JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno "
    "JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno JOIN AccLedger_Master l ON l.Led_Sno = d.Led_Sno "
    "WHERE m.Vch_Date BETWEEN $1 AND $2 AND m.Branch_Sno = $3 AND m.VchType_Sno <> 8 AND NOT m.Vch_Cancel "
    "ORDER BY m.Vch_Date, m.Mas_Sno, d.RowNo";

// The floor: the lines by one statement, then one element per line written to a file.
double floorMs(const QString& cnn, const QString& path, int& lines) {
  QElapsedTimer clock;
  clock.start();
  db::Command command(cnn);
  auto rows = command.executeStatement(QString::fromLatin1(LinesFloor),
                                       {db::Value::integer(gCompany->YearFrom()), db::Value::integer(gCompany->YearTo()),
                                        db::Value::integer(devtools::MainBranch)});
  if (!rows) {
    std::fprintf(stderr, "floor failed: %s\n", qPrintable(command.SQLError()));
    return 0;
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return 0;
  QXmlStreamWriter xml(&file);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("LINES"));
  lines = 0;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext(), ++lines) {
    xml.writeStartElement(QStringLiteral("LINE"));
    xml.writeTextElement(QStringLiteral("LEDGERNAME"), rows->Fields(5).toText());
    xml.writeTextElement(QStringLiteral("AMOUNT"), rows->Fields(7).toText());
    xml.writeEndElement();
  }
  xml.writeEndDocument();
  file.close();
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void vouchersYear(benchmark::State& state, const std::string& key, const QString& cnn) {
  openBook(cnn);
  QTemporaryDir home;
  qputenv("ZAVCOL_HOME", home.path().toUtf8());
  frmExportTally screen;
  screen.Txt(2).setText(QStringLiteral("No"));
  screen.Txt(3).setText(QStringLiteral("Yes"));
  Figures& f = figures[key];
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    screen.CmdStart_Click();
    f.exportMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    f.floorMs.push_back(floorMs(cnn, home.filePath(QStringLiteral("floor.xml")), f.lines));
  }
  state.counters["lines"] = f.lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  devtools::ConsolePrompts::install();
  std::vector<QString> books;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QLatin1String("--book") && i + 1 < argc)
      books.push_back(QString::fromLocal8Bit(argv[++i]));
    else if (arg.startsWith(QLatin1String("--book=")))
      books.push_back(arg.mid(7));
    else
      rest.push_back(argv[i]);
  }
  if (books.empty()) {
    std::fprintf(stderr, "tally_export_benchmark: give at least one --book (database name or connection string)\n");
    return 2;
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
  std::vector<std::string> keys;
  for (const QString& book : books) {
    keys.push_back("ExportVouchersYear/" + book.toStdString());
    benchmark::RegisterBenchmark(keys.back().c_str(), vouchersYear, keys.back(), connectionOf(book))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%-52s %8s %12s %12s %7s %7s\n", "step", "lines", "export ms", "floor ms", "ratio", "target");
  for (const std::string& key : keys) {
    const Figures& f = figures[key];
    const double load = median(f.exportMs), floor = median(f.floorMs);
    const double ratio = floor > 0 ? load / floor : 0;
    std::printf("%-52s %8d %12.1f %12.1f %7.2f %7s%s\n", key.c_str(), f.lines, load, floor, ratio, "3",
                ratio > 3 ? "  OVER" : "");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}

// The export's vouchers step for the whole year of a book made by generate_book (the lines
// handed to the export object and "Vouchers.xml" written, through the export screen offscreen),
// beside its floor: the same lines fetched by one plain statement plus as many elements written
// with a bare QXmlStreamWriter to a file. Prints the medians, the ratio to the floor and the
// peak memory of the run.
//
//   tally_export_benchmark --book col_bench_10k --book col_bench_100k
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
#include "Txt.h"
#include "benchmark_support.h"
#include "clsGenCompany.h"
#include "company_book.h"
#include "console_prompts.h"
#include "frmExportTally.h"
#include "globals.h"

namespace {

std::map<std::string, devtools::FloorTimes> figures;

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
  devtools::logInForLastYear(cnn, QStringLiteral("TallyExportBenchmark"));
  QTemporaryDir home;
  qputenv("ZAVCOL_HOME", home.path().toUtf8());
  frmExportTally screen;
  screen.Txt(2).setText(QStringLiteral("No"));
  screen.Txt(3).setText(QStringLiteral("Yes"));
  devtools::FloorTimes& f = figures[key];
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    screen.CmdStart_Click();
    f.ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    f.floorMs.push_back(floorMs(cnn, home.filePath(QStringLiteral("floor.xml")), f.rows));
  }
  state.counters["lines"] = f.rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  devtools::ConsolePrompts::install();
  const std::vector<devtools::NamedBook> books = devtools::startBookBenchmark(argc, argv, "tally_export_benchmark");
  if (books.empty()) return 2;
  std::vector<std::string> keys;
  for (const auto& [name, cnn] : books) {
    keys.push_back("ExportVouchersYear/" + name);
    benchmark::RegisterBenchmark(keys.back().c_str(), vouchersYear, keys.back(), cnn)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  devtools::printFloorTable("step", "lines", keys, figures, 3);
  return 0;
}

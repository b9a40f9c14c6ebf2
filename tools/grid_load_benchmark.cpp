// Loading a loan list Recordset into the read-only grid the way list screens do: grid hidden,
// heading row and columns set, one AddItem of TAB-joined texts per record with the new row
// made current, then shown on its remembered row. Beside it, the same grid filled by sizing
// it once and setting every cell, to show what the row-by-row way costs; and the heap a report
// grid takes a row beyond its text, against its target.
#include <malloc.h>
#include <vector>
#include <cstdio>
#include <memory>
#include <benchmark/benchmark.h>
#include <QApplication>
#include "DayNumber.h"
#include "Msf.h"
#include "Recordset.h"
#include "tool_arguments.h"

namespace {

struct Column {
  const char* field;
  const char* caption;
  int widthTwips;
};

const Column Columns[] = {
    {"Loan_Sno", "", 0},           {"Loan_Serial", "Serial", 900},    {"Loan_Date", "Date", 1200},
    {"Led_Name", "Party Name", 2800}, {"Area_Name", "Area", 1800},    {"Loan_Type", "Type", 600},
    {"Loan_Amount", "Amount", 1300}, {"Loan_Total", "Total", 1300},  {"Loan_RcptAmt", "Received", 1300},
    {"Loan_DueAmt", "Due", 1000},  {"Loan_DueMature", "Matures", 1200}, {"Status", "Status", 700}};

db::Recordset loanList(int rows) {
  using db::FieldType;
  db::Recordset rs({{"Loan_Sno", FieldType::Int},        {"Loan_Serial", FieldType::Text},
                    {"Loan_Date", FieldType::Int},       {"Led_Name", FieldType::Text},
                    {"Area_Name", FieldType::Text},      {"Loan_Type", FieldType::Int},
                    {"Loan_Amount", FieldType::Money},   {"Loan_Total", FieldType::Money},
                    {"Loan_RcptAmt", FieldType::Money},  {"Loan_DueAmt", FieldType::Money},
                    {"Loan_DueMature", FieldType::Int},  {"Status", FieldType::Int}});
  for (int i = 1; i <= rows; ++i) {
    const int amount = 5000 * (1 + i % 20);
    rs.appendRow({i, QString::number(i), 45383 + i % 365, QStringLiteral("Party name %1").arg(i % 9973),
                  QStringLiteral("Area %1").arg(i % 48), 1 + i % 4, QStringLiteral("%1.0000").arg(amount),
                  QStringLiteral("%1.0000").arg(amount * 6 / 5), QStringLiteral("%1.0000").arg(i % 5000),
                  QStringLiteral("%1.0000").arg(amount * 6 / 500), 45483 + i % 365, 1 + i % 2});
  }
  return rs;
}

// A cell's text as the list screens show it: dates as dd/mm/yyyy, amounts with two decimals.
QString cellText(const db::Field& field, int column) {
  switch (column) {
    case 2:
    case 10:
      return core::dayNumberToText(field.toDay());
    case 6:
    case 7:
    case 8:
    case 9:
      return field.toMoney().toText2();
    default:
      return field.toText();
  }
}

void setUpGrid(vorn::Msf& grid) {
  grid.hide();
  grid.setRows(1);
  grid.setCols(static_cast<int>(std::size(Columns)));
  for (int c = 0; c < static_cast<int>(std::size(Columns)); ++c) {
    grid.SetColumn(c, QString::fromLatin1(Columns[c].caption), Columns[c].widthTwips, c >= 6 && c <= 9 ? 7 : 1);
  }
}

void showGrid(vorn::Msf& grid) {
  if (grid.Rows() < 2) grid.setRows(2);
  grid.show();
  grid.setRow(1);
  grid.setCol(2);
  QApplication::processEvents();
}

void BM_LoadByAddItem(benchmark::State& state) {
  db::Recordset rs = loanList(static_cast<int>(state.range(0)));
  vorn::Msf grid;
  grid.resize(1200, 700);
  for (auto _ : state) {
    setUpGrid(grid);
    int row = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      QStringList texts;
      for (int c = 0; c < static_cast<int>(std::size(Columns)); ++c) {
        texts << cellText(rs.Fields(QString::fromLatin1(Columns[c].field)), c);
      }
      grid.AddItem(texts.join(QLatin1Char('\t')));
      grid.setRow(++row);
    }
    showGrid(grid);
  }
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadByAddItem)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_LoadByTextMatrix(benchmark::State& state) {
  db::Recordset rs = loanList(static_cast<int>(state.range(0)));
  vorn::Msf grid;
  grid.resize(1200, 700);
  for (auto _ : state) {
    setUpGrid(grid);
    grid.setRows(rs.RecordCount() + 1);
    int row = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      ++row;
      for (int c = 0; c < static_cast<int>(std::size(Columns)); ++c) {
        grid.setTextMatrix(row, c, cellText(rs.Fields(QString::fromLatin1(Columns[c].field)), c));
      }
    }
    showGrid(grid);
  }
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadByTextMatrix)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A report's rows as its screen lays them: ten cells a row, the row counter, a date, a name,
// an area and amounts.
QStringList reportRow(int i) {
  const QString amount = QString::number(5000 * (1 + i % 20)) + QStringLiteral(".00");
  return {QString::number(i), QString::number(i % 3000), core::dayNumberToText(45383 + i % 365),
          QStringLiteral("Party name %1").arg(i % 9973), QStringLiteral("Area %1").arg(i % 48), amount,
          QString::number(i % 5000) + QStringLiteral(".00"), amount, QString(), QStringLiteral("Cash")};
}

constexpr double BytesPerRowTarget = 200;

// A hidden report grid of the given column widths (twips), its figures' columns from `rightFrom`
// right-aligned, settled before its rows are laid.
std::unique_ptr<vorn::Msf> hiddenReportGrid(const std::vector<int>& widths, int rightFrom) {
  auto grid = std::make_unique<vorn::Msf>();
  grid->resize(1200, 700);
  grid->hide();
  grid->setRows(1);
  grid->setCols(static_cast<int>(widths.size()));
  for (int c = 0; c < grid->Cols(); ++c)
    grid->SetColumn(c, QStringLiteral("Column %1").arg(c), widths[c], c >= rightFrom ? 7 : 1);
  QApplication::processEvents();
  return grid;
}

// Heap the grid holds beyond its texts' UTF-16 bytes, a row, after 100,000 rows of ten cells
// laid the way report screens lay them (hidden, one AddItemCells a row, then shown).
void BM_ReportGridBytesPerRow(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  double beyondText = 0;
  double textBytes = 0;
  for (auto _ : state) {
    auto grid = hiddenReportGrid(std::vector<int>(10, 1200), 10);
    const std::size_t before = mallinfo2().uordblks;
    qint64 units = 0;
    for (int i = 1; i <= rows; ++i) {
      const QStringList cells = reportRow(i);
      for (const QString& cell : cells) units += cell.size();
      grid->AddItemCells(cells);
    }
    showGrid(*grid);
    const std::size_t after = mallinfo2().uordblks;
    textBytes = double(units) * 2 / rows;
    beyondText = (double(after) - double(before)) / rows - textBytes;
  }
  state.counters["text_bytes_per_row"] = textBytes;
  state.counters["beyond_text_per_row"] = beyondText;
  state.counters["target"] = BytesPerRowTarget;
  std::printf("report grid: %.0f bytes a row beyond its %.0f bytes of text (target at most %.0f): %s\n", beyondText,
              textBytes, BytesPerRowTarget, beyondText <= BytesPerRowTarget ? "met" : "MISSED");
}
BENCHMARK(BM_ReportGridBytesPerRow)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A year's cash ledger as its screen lays it: per voucher an entry row (its keys, date, type,
// number and amount), its other ledgers' lines ("    Name - 1,234.00 Cr") and its narration in
// blue italics, both marked as the voucher's further rows. The heap the grid holds a row, all
// told, shown as the screen shows it.
void BM_LedgerGridBytesPerRow(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  constexpr int LinesPerVoucher = 26;
  double perRow = 0;
  for (auto _ : state) {
    auto grid = hiddenReportGrid({0, 0, 0, 0, 1200, 3700, 1000, 0, 1800, 1800, 0}, 8);
    const std::size_t before = mallinfo2().uordblks;
    const QString further = QStringLiteral("^");  // the mark of a voucher's further row
    for (int i = 0; grid->Rows() <= rows; ++i) {
      grid->AddItemCells({QStringLiteral("13"), QString::number(100000 + i), QString::number(40000 + i), {},
                          core::dayNumberToText(45383 + i / 100), QStringLiteral("(as per details)"),
                          QStringLiteral("Loan Receipt"), QString::number(i), QStringLiteral("%1.00").arg(20000 + i % 9000)});
      for (int line = 0; line < LinesPerVoucher; ++line)
        grid->AddItemCells({further, {}, {}, {}, {},
                            QStringLiteral("    Party name %1 - %2.00 Cr").arg((i * 31 + line) % 50000).arg(100 + line * 40)});
      grid->AddItemCells({further, {}, {}, {}, {}, QStringLiteral("    Collection")});
      grid->SetCellStyle(grid->Rows() - 1, 5, {}, {}, true, {}, 0xFF0000);
    }
    showGrid(*grid);
    perRow = (double(mallinfo2().uordblks) - double(before)) / (grid->Rows() - 1);
  }
  state.counters["bytes_per_row"] = perRow;
  std::printf("ledger grid: %.0f bytes a row, all told\n", perRow);
}
BENCHMARK(BM_LedgerGridBytesPerRow)->Arg(400000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// What --help prints.
static const char* const Usage =
    "usage: grid_load_benchmark [--benchmark_filter=REGEX]\n"
    "  A loan list loaded into the read-only grid row by row, beside the grid filled cell by cell,\n"
    "  and the heap a report grid takes a row against its target. Needs no server.\n";

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
  // Widgets need no display: the grid draws offscreen unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

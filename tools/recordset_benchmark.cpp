// Materialises 100,000 rows of ten columns into a Recordset the way the database layer does
// (appendRow per row, numeric columns as text) and reads every cell back.
//
// Measured (Release build, shared 8-core machine under load):
//   build 100,000 x 10 (appendRow per row):           126 ms
//   read every cell back by field name:                98 ms
//   filter, two-key sort, then clear both:             57 ms
//   sort all 100,000 by name in the collation's order: 206 ms wall, 111 ms CPU (ICU sort keys,
//   one a row); the case-blind code-unit compare it replaced: 154 ms wall, 88 ms CPU, measured
//   side by side on the same loaded machine
//   heap held by the set: 21.4 MB for 11.0 MB of raw cell data (1.9x, most of it vector slack);
//   cells are stored by column and type (text in one UTF-16 buffer), not as a QVariant each.
#include <malloc.h>
#include <benchmark/benchmark.h>

#include "Recordset.h"
#include "tool_arguments.h"

namespace {

constexpr int Rows = 100000;

std::vector<db::FieldInfo> loanFields() {
  using db::FieldType;
  return {{"Loan_Sno", FieldType::Int},        {"Loan_Date", FieldType::Int},
          {"Party_Name", FieldType::Text},     {"Area_Name", FieldType::Text},
          {"Loan_Amount", FieldType::Money},   {"Loan_RcvdAmt", FieldType::Money},
          {"Loan_Closed", FieldType::Bool},    {"Loan_Rate", FieldType::Double},
          {"Vch_Sno", FieldType::BigInt},      {"Remarks", FieldType::Text}};
}

std::vector<QVariant> loanRow(int i) {
  return {i,
          40000 + i % 3650,
          QStringLiteral("Party name %1").arg(i % 9973),
          QStringLiteral("Area %1").arg(i % 97),
          QStringLiteral("%1.5000").arg(1000 + i % 50000),
          QStringLiteral("%1.2500").arg(i % 1000),
          i % 3 == 0,
          2.5 + (i % 10),
          qint64(i) * 3,
          i % 5 == 0 ? QVariant() : QVariant(QStringLiteral("paid at the door"))};
}

// Rows made once, so that the timings hold the Recordset's work, not the formatting of test data.
const std::vector<std::vector<QVariant>>& sourceRows() {
  static const std::vector<std::vector<QVariant>> rows = [] {
    std::vector<std::vector<QVariant>> made;
    made.reserve(Rows);
    for (int i = 0; i < Rows; ++i) made.push_back(loanRow(i));
    return made;
  }();
  return rows;
}

// What the cells are worth with no overhead: fixed widths, text as UTF-16.
std::size_t rawBytes() {
  std::size_t total = 0;
  for (const std::vector<QVariant>& row : sourceRows()) {
    total += 4 + 4 + 8 + 8 + 1 + 8 + 8;
    for (int column : {2, 3, 9}) total += static_cast<std::size_t>(row[column].toString().size()) * 2;
  }
  return total;
}

db::Recordset build() {
  db::Recordset rs(loanFields());
  for (const std::vector<QVariant>& row : sourceRows()) rs.appendRow(row);  // a copy per row, as a reader makes
  return rs;
}

// Heap in use, including the large blocks malloc maps on their own.
std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void BM_Build(benchmark::State& state) {
  sourceRows();
  std::size_t heap = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    db::Recordset rs = build();
    heap = heapInUse() - before;
    benchmark::DoNotOptimize(rs.RecordCount());
  }
  static const std::size_t raw = rawBytes();
  state.counters["heap_MB"] = static_cast<double>(heap) / 1e6;
  state.counters["raw_MB"] = static_cast<double>(raw) / 1e6;
  state.counters["heap_per_raw"] = static_cast<double>(heap) / static_cast<double>(raw);
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

void BM_ReadBack(benchmark::State& state) {
  db::Recordset rs = build();
  for (auto _ : state) {
    std::int64_t sum = 0;
    qsizetype chars = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      sum += rs.Fields("Loan_Sno").toInt() + rs.Fields("Loan_Date").toDay();
      chars += rs.Fields("Party_Name").toText().size() + rs.Fields("Area_Name").toText().size();
      sum += rs.Fields("Loan_Amount").toMoney().raw() + rs.Fields("Loan_RcvdAmt").toMoney().raw();
      sum += rs.Fields("Loan_Closed").toBool() + static_cast<std::int64_t>(rs.Fields("Loan_Rate").toDouble());
      sum += rs.Fields("Vch_Sno").toInt64();
      chars += rs.Fields("Remarks").toText().size();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
  }
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond);

void BM_SortAndFilter(benchmark::State& state) {
  db::Recordset rs = build();
  for (auto _ : state) {
    rs.setFilter("Loan_Amount > 20000 And Area_Name LIKE 'Area 1*'");
    rs.setSort("Party_Name, Loan_Amount DESC");
    benchmark::DoNotOptimize(rs.RecordCount());
    rs.setFilter("");
    rs.setSort("");
  }
}
BENCHMARK(BM_SortAndFilter)->Unit(benchmark::kMillisecond);

// Every row by name in the databases' collation, a third of the names in Tamil.
void BM_SortByName(benchmark::State& state) {
  db::Recordset rs = build();
  for (int row = 0; row < Rows; row += 3) {
    rs.setAbsolutePosition(row + 1);
    rs.setValue("Party_Name", QStringLiteral("முருகன் %1").arg(row % 9973));
  }
  for (auto _ : state) {
    rs.setSort("Party_Name");
    benchmark::DoNotOptimize(rs.RecordCount());
    rs.setSort("");
  }
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);

}  // namespace

// What --help prints.
static const char* const Usage =
    "usage: recordset_benchmark [--benchmark_filter=REGEX]\n"
    "  100,000 rows of ten columns built into a Recordset, read back, filtered and sorted. Needs no\n"
    "  server.\n";

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#pragma once
// A report row as its builder makes it: the cell texts in column order (joined by TAB for the
// grid's AddItem) and the looks of its styled cells. Builders have no widget dependency; the
// screens lay the rows into their grid with layRow.
#include <optional>
#include <vector>
#include <QString>
#include <QStringList>

namespace vorn {
class GridBase;
}

namespace accountreports {

constexpr quint32 Blue = 0xFF0000;          // red 0, green 0, blue 255
constexpr quint32 WorkspaceGrey = 0x8000000C;  // the system application-workspace colour

struct CellLook {
  int col = 0;
  std::optional<int> align;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> third;
  std::optional<quint32> color;
  std::optional<quint32> back;
  std::optional<bool> flag;
  std::optional<int> number;
};

struct ReportRow {
  QStringList cells;
  std::vector<CellLook> looks;

  explicit ReportRow(int cols = 0) : cells(QStringList(cols, QString())) {}
  QString text() const { return cells.join(u'\t'); }
  QString cell(int col) const { return col < cells.size() ? cells[col] : QString(); }
  void bold(std::initializer_list<int> cols);
  // The look of a column, when the row styles it.
  const CellLook* look(int col) const;
};

// Amount cells styled as a block: the column's alignment, the bold given, no italic, underline
// or colours, and the border flag with border sides 4.
std::vector<CellLook> amountBlockLooks(std::initializer_list<int> cols, bool bold, bool flag);

// A voucher's further rows in a long report (its other lines, its narration) carry this mark in
// column 0 rather than the voucher's keys (type, serial, reference) again: the keys lie in the
// row that opened the voucher. A year's cash ledger is millions of such rows.
inline const QString ContinuedRowMark = QStringLiteral("^");
// A row of `cols` empty cells marked as its voucher's further row.
ReportRow continuedRow(int cols);
// The row holding the keys of the voucher a grid row belongs to: the row itself, or for a
// further row the row above that opened its voucher; -1 outside the rows.
int voucherKeyRow(const vorn::GridBase& grid, int row);

// Inserts the row at the grid row index (appends when none) and applies its looks there.
void layRow(vorn::GridBase& grid, const ReportRow& row, std::optional<int> index = {});
// Appends the rows, letting each go once the grid has it: a large report is not held twice.
void layRows(vorn::GridBase& grid, std::vector<ReportRow>&& rows);
void applyLooks(vorn::GridBase& grid, int gridRow, const std::vector<CellLook>& looks);

}  // namespace accountreports

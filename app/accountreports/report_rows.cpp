/*
 * Puts rows that builders made without widgets into a grid: a row's cells go in first, then its
 * looks are set on the grid row it landed in. Further rows of a voucher carry a mark instead of
 * keys, and voucherKeyRow climbs from them to the row that has the keys.
 */
#include "report_rows.h"
#include "GridBase.h"

namespace accountreports {

void ReportRow::bold(std::initializer_list<int> cols) {
  for (int col : cols) {
    CellLook cell;
    cell.col = col;
    cell.bold = true;
    looks.push_back(cell);
  }
}

const CellLook* ReportRow::look(int col) const {
  for (const CellLook& cell : looks)
    if (cell.col == col) return &cell;
  return nullptr;
}

ReportRow continuedRow(int cols) {
  ReportRow row(cols);
  // cols must be at least 1, as cell 0 is written.
  row.cells[0] = ContinuedRowMark;
  return row;
}

int voucherKeyRow(const vorn::GridBase& grid, int row) {
  // With 3 fixed rows, keys in row 5 and marks in rows 6 and 7, row 7 gives 5.
  if (row < grid.fixedRows() || row >= grid.Rows()) return -1;
  while (row > grid.fixedRows() && grid.TextMatrix(row, 0) == ContinuedRowMark) --row;
  return row;
}

std::vector<CellLook> amountBlockLooks(std::initializer_list<int> cols, bool bold, bool flag) {
  std::vector<CellLook> looks;
  for (int col : cols) {
    CellLook look;
    look.col = col;
    look.align = 0;
    look.bold = bold;
    look.italic = false;
    look.third = false;
    look.color = 0;
    look.back = 0;
    look.flag = flag;
    look.number = 4;
    looks.push_back(look);
  }
  return looks;
}

void applyLooks(vorn::GridBase& grid, int gridRow, const std::vector<CellLook>& looks) {
  for (const CellLook& c : looks)
    grid.SetCellStyle(gridRow, c.col, c.align, c.bold, c.italic, c.third, c.color, c.back, c.flag, c.number);
}

void layRow(vorn::GridBase& grid, const ReportRow& row, std::optional<int> index) {
  grid.AddItemCells(row.cells, index);
  applyLooks(grid, index ? *index : grid.Rows() - 1, row.looks);
}

void layRows(vorn::GridBase& grid, std::vector<ReportRow>&& rows) {
  for (ReportRow& row : rows) {
    layRow(grid, row);
    row = ReportRow();
  }
  // Swapping with an empty vector gives the storage back, which clear() need not do.
  std::vector<ReportRow>().swap(rows);
}

}  // namespace accountreports

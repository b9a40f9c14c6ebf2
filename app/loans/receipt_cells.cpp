/*
 * Gives receipt entry one set of cell calls over two stores: GridCells passes each call on to the
 * screen's grid, and TableCells keeps the texts in vectors.
 */
#include "receipt_cells.h"
#include <stdexcept>
#include "EditGrid.h"
#include "receipt_columns.h"

namespace receipt {

int GridCells::Rows() const { return grid_.Rows(); }
void GridCells::setRows(int rows) { grid_.setRows(rows); }
QString GridCells::TextMatrix(int row, int col) const { return grid_.TextMatrix(row, col); }
void GridCells::setTextMatrix(int row, int col, const QString& text) { grid_.setTextMatrix(row, col, text); }
void GridCells::RemoveRow(int row) { grid_.RemoveRow(row); }

TableCells::TableCells(int rows) { setRows(rows); }

// The heading row stays even for setRows(0). Shrinking drops the last rows.
void TableCells::setRows(int rows) { rows_.resize(static_cast<size_t>(std::max(rows, 1)), std::vector<QString>(ColumnCount)); }

// at() throws for a row or column outside the table; a negative index turns into a huge one and
// throws too.
QString TableCells::TextMatrix(int row, int col) const { return rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(col)); }

void TableCells::setTextMatrix(int row, int col, const QString& text) {
  rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(col)) = text;
}

void TableCells::RemoveRow(int row) {
  if (row < 1 || row >= Rows()) throw std::out_of_range("receipt row");
  if (Rows() == 2) {
    rows_[1] = std::vector<QString>(ColumnCount);
    return;
  }
  rows_.erase(rows_.begin() + row);
}

}  // namespace receipt

/*
 * Each call goes straight to the grid held by reference, which must therefore outlive the
 * GridCells.
 */
#include "cell_table.h"
#include "GridBase.h"

namespace vouchers {

int GridCells::rows() const { return grid_.Rows(); }

QString GridCells::text(int row, int col) const { return grid_.TextMatrix(row, col); }

void GridCells::setText(int row, int col, const QString& text) { grid_.setTextMatrix(row, col, text); }

}  // namespace vouchers

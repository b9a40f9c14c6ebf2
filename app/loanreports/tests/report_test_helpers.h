#pragma once
// Reading a built report grid in the tests: a cell, a row's cells, the loans in row order.
#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <string>
#include "report_grid.h"

namespace loanreports_test {

inline QString cell(const loanreports::ReportGrid& grid, int row, int col) {
  return grid.rows.at(row - 1).value(col);
}

// The colour a cell ends with: the last style given to it, if any.
inline std::optional<quint32> cellColor(const loanreports::ReportGrid& grid, int row, int col) {
  std::optional<quint32> color;
  for (const auto& style : grid.styles)
    if (style.row == row && style.col == col) color = style.foreColor;
  return color;
}

// The row of a loan: the row whose column 0 holds its key; 0 when there is none.
inline int rowOfLoan(const loanreports::ReportGrid& grid, int loanSno) {
  for (int row = 1; row <= grid.rows.size(); ++row)
    if (cell(grid, row, 0) == QString::number(loanSno)) return row;
  return 0;
}

}  // namespace loanreports_test

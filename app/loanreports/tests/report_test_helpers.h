#pragma once
// Reading a built report grid in the tests: a cell, a row's cells, the loans in row order; two
// shown grids compared cell by cell.
#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <string>
#include "Msf.h"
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

// A report laid in pieces shows what the same report built whole shows: every cell's text, bold,
// colour and font, the footers and the cursor.
inline void expectSameGrids(vorn::Msf& laid, vorn::Msf& built) {
  ASSERT_EQ(laid.Rows(), built.Rows());
  ASSERT_EQ(laid.Cols(), built.Cols());
  EXPECT_EQ(laid.Row(), built.Row());
  EXPECT_EQ(laid.Col(), built.Col());
  for (int c = 0; c < built.Cols(); ++c) EXPECT_EQ(laid.FooterText(c), built.FooterText(c)) << c;
  for (int r = 0; r < built.Rows(); ++r) {
    for (int c = 0; c < built.Cols(); ++c) {
      ASSERT_EQ(laid.TextMatrix(r, c), built.TextMatrix(r, c)) << r << ',' << c;
      for (vorn::Msf* g : {&laid, &built}) {
        g->setRow(r);
        g->setCol(c);
      }
      ASSERT_EQ(laid.CellBold(), built.CellBold()) << r << ',' << c;
      ASSERT_EQ(laid.CellForeColor(), built.CellForeColor()) << r << ',' << c;
      ASSERT_EQ(laid.CellFontName(), built.CellFontName()) << r << ',' << c;
    }
  }
}

}  // namespace loanreports_test

#pragma once
// Whether a grid's figures show whole: each right-aligned text against the room its cell gives
// it, measured apart from the grid's own fitting (the whole text shaped in its cell's font). For
// the tests of grids (which link the widget kit) and of their print layouts.
#include <algorithm>
#include <map>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>

#include "GridBase.h"
#include "figure_text.h"
#include "print_document.h"

namespace testsupport {

// "row,col: text" for every right-aligned cell of a shown row and column whose text is wider
// than its cell less the item view's margins, every other cell whose text ends in a figure
// ("Interest Income A/c - 5,000.00 Cr") that does not show that figure whole inside its cell,
// and every footer text right-aligned or a figure (a total) wider than its cell less the
// footer's. The texts of
// `wholeColumns` (figures in words, counts, serials) are looked at whatever their alignment.
inline QStringList figuresCutOnScreen(const vorn::GridBase& grid, const QList<int>& wholeColumns = {}) {
  QStringList cut;
  const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  int col = 0;
  const auto check = [&](const basekit::PrintCell& cell, int room, const QString& where, bool figureAnywhere = false) {
    if (cell.text.isEmpty()) return;
    const bool figure = figureAnywhere && vorn::trailingFigureStart(cell.text) == 0;
    if (!(cell.alignment & Qt::AlignRight || wholeColumns.contains(col) || figure)) return;
    if (QFontMetricsF(cell.font).horizontalAdvance(cell.text) > room) cut << where + QStringLiteral(": ") + cell.text;
  };
  for (; col < grid.Cols(); ++col) {
    if (grid.isColumnHidden(col)) continue;
    const int width = grid.columnWidth(col);
    for (int row = 1; row < grid.Rows(); ++row) {
      if (grid.MergeRow(row) || grid.RowHeight(row) == 0) continue;
      const basekit::PrintCell cell = grid.printCell(row, col);
      const int room = width - 2 * margin - 1;
      check(cell, room, QStringLiteral("%1,%2").arg(row).arg(col));
      if (cell.alignment & Qt::AlignRight || wholeColumns.contains(col)) continue;
      const qsizetype figure = vorn::trailingFigureStart(cell.text);
      if (figure < 0) continue;
      const QString shown = grid.shownText(row, col);
      if (!shown.endsWith(QStringView(cell.text).mid(figure)) || QFontMetricsF(cell.font).horizontalAdvance(shown) > room)
        cut << QStringLiteral("%1,%2: %3 shows as %4").arg(row).arg(col).arg(cell.text, shown);
    }
    check(grid.printFooterCell(col), width - 4, QStringLiteral("footer,%1").arg(col), true);
  }
  return cut;
}

// "col: caption" for every shown right-aligned column (or one of `wholeColumns`) whose right
// edge lies past the grid's view while it is scrolled to its left: a figure there shows cut at
// the view's edge however wide its column is.
inline QStringList figureColumnsPastView(const vorn::GridBase& grid, const QList<int>& wholeColumns = {}) {
  QStringList past;
  const int left = grid.horizontalHeader()->offset();
  for (int col = 0; col < grid.Cols(); ++col) {
    if (grid.isColumnHidden(col)) continue;
    const int row = std::min(grid.fixedRows(), grid.Rows() - 1);  // a data row gives the column's alignment
    const bool figures = grid.printCell(row, col).alignment & Qt::AlignRight || wholeColumns.contains(col);
    if (figures && grid.columnViewportPosition(col) + left + grid.columnWidth(col) > grid.viewport()->width())
      past << QStringLiteral("%1: %2").arg(col).arg(grid.TextMatrix(0, col));
  }
  return past;
}

// "page n: text" for every text of a printed document that starts before its cell's left edge:
// a right-aligned figure too wide for its cell (a left-aligned name may run past its cell's end).
// Given the grid printed, also every text of its figure cells (right-aligned, or in
// `wholeColumns`) printed smaller than the page's cells to fit its cell.
inline QStringList figuresCutInPrint(const basekit::PrintDocument& document, const vorn::GridBase* grid = nullptr,
                                     const QList<int>& wholeColumns = {}) {
  QStringList figures;
  if (grid)
    for (int row = 1; row < grid->Rows(); ++row)
      for (int col = 0; col < grid->Cols(); ++col) {
        const basekit::PrintCell cell = grid->printCell(row, col);
        if (cell.alignment & Qt::AlignRight || wholeColumns.contains(col)) figures << cell.text;
      }
  QStringList cut;
  constexpr double Tolerance = 0.01;  // mm
  // Printed fonts are measured a hair off their screen widths; narrowed further is shrunk to fit.
  constexpr double Narrowed = 0.9;
  for (size_t page = 0; page < document.pages.size(); ++page) {
    std::map<double, int> sizes;  // the point sizes of the page's cells, with their counts
    for (const basekit::PrintOp& op : document.pages[page].ops)
      if (const auto* text = std::get_if<basekit::TextOp>(&op); text && text->clip) ++sizes[text->font.pointSizeF()];
    const auto common = std::max_element(sizes.begin(), sizes.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const basekit::PrintOp& op : document.pages[page].ops) {
      const auto* text = std::get_if<basekit::TextOp>(&op);
      if (!text || !text->clip) continue;
      if (text->topLeft.x() < text->clip->left() - Tolerance)
        cut << QStringLiteral("page %1: %2").arg(page + 1).arg(text->text);
      else if (figures.contains(text->text) && text->font.pointSizeF() < common->first * Narrowed)
        cut << QStringLiteral("page %1: %2 (shrunk to %3 pt)").arg(page + 1).arg(text->text).arg(text->font.pointSizeF());
    }
  }
  return cut;
}

}  // namespace testsupport

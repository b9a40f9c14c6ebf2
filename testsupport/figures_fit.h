#pragma once
// Whether a grid's figures show whole: each right-aligned text against the room its cell gives
// it, measured apart from the grid's own fitting (the whole text shaped in its cell's font). For
// the tests of grids (which link the widget kit) and of their print layouts.
#include <QFontMetricsF>
#include <QStringList>
#include <QStyle>

#include "GridBase.h"
#include "print_document.h"

namespace testsupport {

// "row,col: text" for every right-aligned cell of a shown row and column whose text is wider
// than its cell less the item view's margins, and every right-aligned footer text wider than its
// cell less the footer's.
inline QStringList figuresCutOnScreen(const vorn::GridBase& grid) {
  QStringList cut;
  const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  const auto check = [&](const basekit::PrintCell& cell, int room, const QString& where) {
    if (cell.text.isEmpty() || !(cell.alignment & Qt::AlignRight)) return;
    if (QFontMetricsF(cell.font).horizontalAdvance(cell.text) > room) cut << where + QStringLiteral(": ") + cell.text;
  };
  for (int col = 0; col < grid.Cols(); ++col) {
    if (grid.isColumnHidden(col)) continue;
    const int width = grid.columnWidth(col);
    for (int row = 1; row < grid.Rows(); ++row) {
      if (grid.MergeRow(row) || grid.RowHeight(row) == 0) continue;
      check(grid.printCell(row, col), width - 2 * margin - 1, QStringLiteral("%1,%2").arg(row).arg(col));
    }
    check(grid.printFooterCell(col), width - 4, QStringLiteral("footer,%1").arg(col));
  }
  return cut;
}

// "page n: text" for every text of a printed document that starts before its cell's left edge:
// a right-aligned figure too wide for its cell (a left-aligned name may run past its cell's end).
inline QStringList figuresCutInPrint(const basekit::PrintDocument& document) {
  QStringList cut;
  constexpr double Tolerance = 0.01;  // mm
  for (size_t page = 0; page < document.pages.size(); ++page) {
    for (const basekit::PrintOp& op : document.pages[page].ops) {
      const auto* text = std::get_if<basekit::TextOp>(&op);
      if (text && text->clip && text->topLeft.x() < text->clip->left() - Tolerance)
        cut << QStringLiteral("page %1: %2").arg(page + 1).arg(text->text);
    }
  }
  return cut;
}

}  // namespace testsupport

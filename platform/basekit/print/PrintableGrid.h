#pragma once
// What clsGridPrint reads from a grid on screen. The grids implement it, so printing needs no
// knowledge of the widget library.
#include <QColor>
#include <QFont>
#include <QString>

namespace basekit {

struct PrintCell {
  QString text;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  QFont font;
  QColor foreColor = Qt::black;
  QColor backColor;     // invalid: no fill
  int borderSides = 0;  // 1 left, 2 top, 4 bottom, 8 right
};

class PrintableGrid {
public:
  virtual ~PrintableGrid() = default;
  virtual int printRowCount() const = 0;
  virtual int printColumnCount() const = 0;
  virtual int printFixedRows() const = 0;
  virtual int printColumnWidthTwips(int col) const = 0;  // 0: hidden
  virtual int printRowHeightTwips(int row) const = 0;    // 0: hidden
  virtual PrintCell printCell(int row, int col) const = 0;
  // Neighbouring cells with equal non-empty text print as one in a merged row.
  virtual bool printRowMerged(int row) const = 0;
  virtual bool printHasFooter() const = 0;
  // The leading columns (by index) that name a row: repeated on every part of a table split
  // across pages.
  virtual int printKeyColumns() const { return 0; }
  virtual PrintCell printFooterCell(int col) const = 0;
};

}  // namespace basekit

#pragma once
// Prints a grid as shown on screen under up to two heading blocks. One object per print.
#include <QString>
#include "grid_print_layout.h"

namespace basekit {
class PrintableGrid;
}

class clsGridPrint {
public:
  // side 0: the full heading of page 1; side 1: the short heading of later pages. line counts
  // from 1; align 0 left, 1 right, 2 centred, one text per slot (a later one replaces it).
  void AddHeading(int side, const QString& text, int line, int align, int = 0);
  // flag false opens a preview window holding the pages; true prints at once.
  void PrintGrid(const basekit::PrintableGrid& grid, const QString& jobTitle, bool flag);

private:
  basekit::HeadingBlock headings_[2];
};

/*
 * Collects heading texts by block, line and slot, then lays the grid out under them and submits
 * the document to the current sink in either mode, opening a preview window only when the flag is
 * false.
 */
#include "clsGridPrint.h"

#include "GridPrintPreview.h"
#include "print_sink.h"

void clsGridPrint::AddHeading(int side, const QString& text, int line, int align, int) {
  if (line < 1) return;
  // An alignment other than 1 or 2 falls back to the left slot.
  const int slot = align == 1 || align == 2 ? align : 0;
  headings_[side == 1 ? 1 : 0][line][slot] = text;
}

void clsGridPrint::PrintGrid(const basekit::PrintableGrid& grid, const QString& jobTitle, bool flag) {
  basekit::PrintDocument document = basekit::layoutGridPrint(grid, headings_[0], headings_[1], jobTitle);
  document.destination = flag ? basekit::PrintDestination::Printer : basekit::PrintDestination::Preview;
  basekit::PrintSink::current().submit(document);
  // The document is moved away here, so submit has to come first.
  if (!flag) basekit::GridPrintPreview::open(std::move(document));
}

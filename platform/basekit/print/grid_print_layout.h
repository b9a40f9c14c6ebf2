#pragma once
// Lays a grid out on pages under its headings: the pages clsGridPrint prints or previews.
#include <array>
#include <map>
#include <QString>
#include "print_document.h"

namespace basekit {

class PrintableGrid;

// Texts of one heading line by slot: 0 left, 1 right, 2 centred.
using HeadingLine = std::array<QString, 3>;
// Heading lines by line number, counted from 1.
using HeadingBlock = std::map<int, HeadingLine>;

// No grid prints its cells smaller than this (points): a table wider than the page at this size
// is split across pages instead.
constexpr double MinPrintPoints = 7.0;

// The paper of the settings (printPaper) with 10 mm margins; each shown column as wide as its
// widest text at least, so no cell is cut; landscape when the columns are wider than a portrait
// page; wider than a landscape one, the columns as wide as their texts alone, then scaled down
// evenly (fonts and rows alike), down to MinPrintPoints; a table wider still is split into parts across pages ("Page 1, part 2 of 3"),
// each part repeating the grid's key columns, the parts of a page down one after another. Text
// prints black without underline. Later pages carry laterPages, or firstPage again when that is
// empty.
PrintDocument layoutGridPrint(const PrintableGrid& grid, const HeadingBlock& firstPage,
                              const HeadingBlock& laterPages, const QString& jobTitle);

}  // namespace basekit

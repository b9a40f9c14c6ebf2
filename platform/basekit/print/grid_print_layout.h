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

// The paper of the settings (printPaper) with 10 mm margins; each shown column as wide as its
// widest text at least, so no cell is cut; landscape when the columns are wider than a portrait
// page, then scaled down evenly (fonts and rows alike) when wider than a landscape one. Later
// pages carry laterPages, or firstPage again when that is empty.
PrintDocument layoutGridPrint(const PrintableGrid& grid, const HeadingBlock& firstPage,
                              const HeadingBlock& laterPages, const QString& jobTitle);

}  // namespace basekit

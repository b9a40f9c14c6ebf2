#pragma once
// The paper printouts are laid out on: the one the printer chosen in the general settings holds,
// A4 when no printer is chosen or known. Every layout fits what it prints inside the printable
// area of that paper, and the printer sink prints on that printer.
#include <QPageSize>
#include <QRectF>
#include <QString>

namespace basekit {

// The printer chosen in the settings (empty: the system's default printer) and the paper it holds.
void setChosenPrinter(const QString& printerName);
QString chosenPrinter();
QPageSize::PageSizeId printPaper();
// The paper alone, for a printer the settings cannot name (and for tests).
void setPrintPaper(QPageSize::PageSizeId paper);

// Where anything may print on a page of that size, as oriented: 5 mm in from every edge.
constexpr double PrintableMarginMm = 5.0;
QRectF printableAreaMm(QSizeF paperMm);

}  // namespace basekit

/*
 * Keeps one process-wide choice of printer name and paper. Choosing a printer overwrites the paper
 * too, so a paper set on its own lasts only until the next setChosenPrinter.
 */
#include "print_paper.h"

#include <QPrinterInfo>

namespace basekit {
namespace {

struct PaperChoice {
  QString printer;
  QPageSize::PageSizeId paper = QPageSize::A4;
};

PaperChoice& choice() {
  static PaperChoice chosen;
  return chosen;
}

}  // namespace

void setChosenPrinter(const QString& printerName) {
  choice().printer = printerName;
  const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
  const QPageSize held = info.isNull() ? QPageSize() : info.defaultPageSize();
  // An unknown printer gives an invalid size and ends at A4, as does a custom size, whose id
  // carries no dimensions.
  choice().paper = held.isValid() && held.id() != QPageSize::Custom ? held.id() : QPageSize::A4;
}

QString chosenPrinter() { return choice().printer; }

QPageSize::PageSizeId printPaper() { return choice().paper; }

void setPrintPaper(QPageSize::PageSizeId paper) { choice().paper = paper; }

QRectF printableAreaMm(QSizeF paperMm) {
  // A4 portrait, 210 by 297 mm, gives 200 by 287 mm starting at (5, 5).
  return QRectF(QPointF(PrintableMarginMm, PrintableMarginMm), paperMm - QSizeF(2, 2) * PrintableMarginMm);
}

}  // namespace basekit

/*
 * Holds the one installed sink and passes finished documents to it. The slot starts with a printer
 * sink on first use, and both submitting and swapping sinks go through it. A ScopedRecordingSink
 * puts a recorder in the slot and hands the previous sink back when it is destroyed.
 */
#include "print_sink.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include "clsUtility.h"
#include "print_paper.h"

namespace basekit {
namespace {

class PrinterSink : public PrintSink {
public:
  void submit(const PrintDocument& document) override {
    // Previews and empty documents end here without a message, which is why printPreviewed changes
    // the destination before it submits.
    if (document.destination != PrintDestination::Printer || document.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrinterInfo chosen = QPrinterInfo::printerInfo(chosenPrinter());
    if (chosen.isNull()) chosen = QPrinterInfo::defaultPrinter();
    if (!chosen.isNull()) printer.setPrinterName(chosen.printerName());
    printer.setDocName(document.jobTitle);
    // Operations are measured from the paper's corner, so full page and zero margins are both
    // needed to keep the printer's margins from shifting them.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(document.paper), document.orientation, QMarginsF()));
    printer.setColorMode(document.monochrome ? QPrinter::GrayScale : QPrinter::Color);
    if (document.askForPrinter || chosen.isNull()) {
      QPrintDialog dialog(&printer, QApplication::activeWindow());
      if (dialog.exec() != QDialog::Accepted) return;
    }
    // The resolution is read after the dialog, where the user may have switched printers; 1200 dpi
    // gives about 47.2 pixels per mm.
    if (!paintDocument(printer, document, printer.resolution() / 25.4))
      clsUtility::ShowMessage("Unable to print " + document.jobTitle + "..", 8);
  }
};

std::unique_ptr<PrintSink>& installed() {
  static std::unique_ptr<PrintSink> sink = makePrinterSink();
  return sink;
}

}  // namespace

std::unique_ptr<PrintSink> makePrinterSink() { return std::make_unique<PrinterSink>(); }

void printPreviewed(PrintDocument document) {
  document.destination = PrintDestination::Printer;
  document.askForPrinter = true;
  PrintSink::current().submit(document);
}

PrintSink& PrintSink::current() { return *installed(); }

std::unique_ptr<PrintSink> PrintSink::install(std::unique_ptr<PrintSink> sink) {
  // Moving the sink out leaves the slot null, and current() dereferences it, so the next line has
  // to refill it.
  std::unique_ptr<PrintSink> previous = std::move(installed());
  installed() = sink ? std::move(sink) : makePrinterSink();
  return previous;
}

std::vector<PrintDocument> RecordingPrintSink::sentTo(PrintDestination destination) const {
  std::vector<PrintDocument> result;
  for (const PrintDocument& document : documents_)
    if (document.destination == destination) result.push_back(document);
  return result;
}

ScopedRecordingSink::ScopedRecordingSink() {
  auto sink = std::make_unique<RecordingPrintSink>();
  // The plain pointer is taken before ownership moves into the slot, and is valid only while the
  // recorder lives.
  sink_ = sink.get();
  previous_ = PrintSink::install(std::move(sink));
}

// Nested scopes have to end in reverse order, since each puts back the sink it found.
ScopedRecordingSink::~ScopedRecordingSink() { PrintSink::install(std::move(previous_)); }

}  // namespace basekit

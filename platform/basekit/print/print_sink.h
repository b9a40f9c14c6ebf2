#pragma once
// Where finished documents go. The installed sink receives every document once it is complete:
// the printer sink prints those meant for the printer; tests install a recording sink.
#include <memory>
#include <vector>
#include "print_document.h"

namespace basekit {

class PrintSink {
public:
  virtual ~PrintSink() = default;
  virtual void submit(const PrintDocument& document) = 0;

  static PrintSink& current();
  // Installs a sink and returns the previous one; null puts the printer sink back.
  static std::unique_ptr<PrintSink> install(std::unique_ptr<PrintSink> sink);
};

// The printer chosen in the settings, else the system's default printer. With no printer
// installed, or when the document asks for it, the print dialog lets the user choose (a PDF file
// included); cancelling prints nothing.
std::unique_ptr<PrintSink> makePrinterSink();

// The Print of a preview window: the document shown, to the printer the user chooses.
void printPreviewed(PrintDocument document);

// Keeps every document it receives, for tests.
class RecordingPrintSink : public PrintSink {
public:
  void submit(const PrintDocument& document) override { documents_.push_back(document); }
  const std::vector<PrintDocument>& documents() const { return documents_; }
  // Only the documents sent to that destination.
  std::vector<PrintDocument> sentTo(PrintDestination destination) const;
  // Only the documents meant for the printer.
  std::vector<PrintDocument> printed() const { return sentTo(PrintDestination::Printer); }
  // Only the documents shown in a preview.
  std::vector<PrintDocument> previewed() const { return sentTo(PrintDestination::Preview); }
  void clear() { documents_.clear(); }

private:
  std::vector<PrintDocument> documents_;
};

// Installs a RecordingPrintSink for its lifetime and puts the previous sink back after.
class ScopedRecordingSink {
public:
  ScopedRecordingSink();
  ~ScopedRecordingSink();
  ScopedRecordingSink(const ScopedRecordingSink&) = delete;
  ScopedRecordingSink& operator=(const ScopedRecordingSink&) = delete;

  RecordingPrintSink& operator*() { return *sink_; }
  RecordingPrintSink* operator->() { return sink_; }

private:
  RecordingPrintSink* sink_;
  std::unique_ptr<PrintSink> previous_;
};

}  // namespace basekit

#pragma once
// The enquiry screens' loads on a book, each beside its floor: the same report procedure's
// rows fetched with one bare PQexec (a procedure that opens cursors also fetches each cursor
// whole in the same transaction). The screens load offscreen, as the program does, from a
// QApplication the caller made.
#include <memory>
#include <vector>
#include "loan_report_cases.h"
#include "screen_case.h"

namespace devtools {

// The cases of one book: the party analysis of branch 1 and of every branch (a live-count
// condition and the area order), the business status and the loan analysis over the span of
// the book's receipts, and the loan summary of the loan with most receipt lines. Owns the
// screens and the floor's connection. Throws BookError when the book cannot be read.
class EnquiryScreenCases {
public:
  explicit EnquiryScreenCases(const ReportArguments& book);
  ~EnquiryScreenCases();
  const std::vector<ScreenCase>& cases() const { return cases_; }

private:
  struct Screens;
  std::unique_ptr<Screens> screens_;
  std::vector<ScreenCase> cases_;
};

}  // namespace devtools

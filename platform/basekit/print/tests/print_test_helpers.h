#pragma once
// Shared by the print tests: predictable text sizes and readable access to recorded pages.
#include <map>
#include <memory>
#include <ostream>
#include <vector>
#include <QString>
#include "print_document.h"
#include "text_metrics.h"
#include <gtest/gtest.h>
#include <QStringList>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace printtest {

// Widths from a table, else a fixed width a character (doubled by a 200 % stretch is the
// caller's business), at 10 points when bySize is set and in proportion to the size then;
// every line is 4 mm high.
class StubMetrics : public basekit::TextMetrics {
public:
  std::map<QString, double> widths;
  double charWidth = 2.0;
  double lineHeight = 4.0;
  bool bySize = false;
  double widthMm(const QFont& font, const QString& text) const override {
    auto it = widths.find(text);
    const double width = it != widths.end() ? it->second : text.size() * charWidth;
    return bySize ? width * font.pointSizeF() / 10 : width;
  }
  double heightMm(const QFont&) const override { return lineHeight; }
};

// Installs a StubMetrics for its lifetime.
class ScopedStubMetrics {
public:
  ScopedStubMetrics() {
    auto metrics = std::make_unique<StubMetrics>();
    stub_ = metrics.get();
    previous_ = basekit::TextMetrics::install(std::move(metrics));
  }
  ~ScopedStubMetrics() { basekit::TextMetrics::install(std::move(previous_)); }
  StubMetrics* operator->() { return stub_; }

private:
  StubMetrics* stub_;
  std::unique_ptr<basekit::TextMetrics> previous_;
};

template <typename Op>
std::vector<Op> opsOf(const basekit::PrintPage& page) {
  std::vector<Op> result;
  for (const basekit::PrintOp& op : page.ops)
    if (const auto* found = std::get_if<Op>(&op)) result.push_back(*found);
  return result;
}

inline QStringList textsOf(const basekit::PrintPage& page) {
  QStringList texts;
  for (const basekit::TextOp& op : opsOf<basekit::TextOp>(page)) texts << op.text;
  return texts;
}

// The first text op with exactly this text; fails the test when there is none.
inline basekit::TextOp textOp(const basekit::PrintPage& page, const QString& text) {
  for (const basekit::TextOp& op : opsOf<basekit::TextOp>(page))
    if (op.text == text) return op;
  ADD_FAILURE() << "no text " << text.toStdString() << " on the page";
  return {};
}

// Pages of a PDF file, counted from its page objects.
int pdfPageCount(const QString& path);

}  // namespace printtest

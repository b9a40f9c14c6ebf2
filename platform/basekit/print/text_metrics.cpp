/*
 * Measures text in millimetres through one installed provider that the functions share.
 * printedWidthMm asks it for the unstretched width and applies the stretch, and narrowToFit
 * repeats that measurement as it lowers the point size. install swaps the provider, so later
 * measurements use the new one.
 */
#include "text_metrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

namespace basekit {
namespace {

constexpr double MeasureDpi = 1200.0;

class PrinterResolutionMetrics : public TextMetrics {
public:
  // Nothing is painted on the one-pixel image; it just gives the font metrics their resolution,
  // 1200 / 0.0254 = 47244 dots a metre.
  PrinterResolutionMetrics() : device_(1, 1, QImage::Format_Mono) {
    const int dotsPerMetre = qRound(MeasureDpi / 0.0254);
    device_.setDotsPerMeterX(dotsPerMetre);
    device_.setDotsPerMeterY(dotsPerMetre);
  }
  double widthMm(const QFont& font, const QString& text) const override {
    return QFontMetricsF(font, &device_).horizontalAdvance(text) * 25.4 / MeasureDpi;
  }
  double heightMm(const QFont& font) const override {
    return QFontMetricsF(font, &device_).height() * 25.4 / MeasureDpi;
  }

private:
  QImage device_;
};

std::unique_ptr<TextMetrics>& installed() {
  static std::unique_ptr<TextMetrics> metrics = std::make_unique<PrinterResolutionMetrics>();
  return metrics;
}

}  // namespace

const TextMetrics& TextMetrics::current() { return *installed(); }

double printedWidthMm(const QFont& font, const QString& text) {
  if (font.stretch() <= 0 || font.stretch() == QFont::Unstretched) return TextMetrics::current().widthMm(font, text);
  QFont plain = font;
  plain.setStretch(QFont::Unstretched);
  return TextMetrics::current().widthMm(plain, text) * font.stretch() / 100.0;
}

void narrowToFit(QFont& font, const QString& text, double width, double minPoints) {
  double measured = printedWidthMm(font, text);
  // Text does not shrink quite in proportion to its size (hinting): a step or two more.
  for (int step = 0; step < 4 && measured > width && font.pointSizeF() > minPoints; ++step) {
    // At 10 points, 50 mm into 45.72 mm gives 9.098 points. The text can still be too wide at
    // minPoints or after four steps.
    font.setPointSizeF(std::max(minPoints, font.pointSizeF() * width / measured * 0.995));
    measured = printedWidthMm(font, text);
  }
}

std::unique_ptr<TextMetrics> TextMetrics::install(std::unique_ptr<TextMetrics> metrics) {
  std::unique_ptr<TextMetrics> previous = std::move(installed());
  // Refilled before returning, so that current() has a provider to dereference.
  installed() = metrics ? std::move(metrics) : std::make_unique<PrinterResolutionMetrics>();
  return previous;
}

}  // namespace basekit

#include "text_metrics.h"

#include <QFontMetricsF>
#include <QImage>

namespace basekit {
namespace {

constexpr double MeasureDpi = 1200.0;

class PrinterResolutionMetrics : public TextMetrics {
public:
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

std::unique_ptr<TextMetrics> TextMetrics::install(std::unique_ptr<TextMetrics> metrics) {
  std::unique_ptr<TextMetrics> previous = std::move(installed());
  installed() = metrics ? std::move(metrics) : std::make_unique<PrinterResolutionMetrics>();
  return previous;
}

}  // namespace basekit

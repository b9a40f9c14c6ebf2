#pragma once
// How wide and high a text prints, in millimetres. Measured at 1200 dpi so preview and paper
// agree; tests install a provider of their own.
#include <memory>
#include <QFont>
#include <QString>

namespace basekit {

class TextMetrics {
public:
  virtual ~TextMetrics() = default;
  virtual double widthMm(const QFont& font, const QString& text) const = 0;
  virtual double heightMm(const QFont& font) const = 0;

  static const TextMetrics& current();
  // Installs a provider and returns the previous one; null puts the 1200 dpi measure back.
  static std::unique_ptr<TextMetrics> install(std::unique_ptr<TextMetrics> metrics);
};

// The width a text prints at in millimetres, its font's stretch included (a stretched font is
// measured unstretched and widened by its stretch, as it is drawn).
double printedWidthMm(const QFont& font, const QString& text);
// Makes the font smaller, no smaller than minPoints, until the text prints within the width.
void narrowToFit(QFont& font, const QString& text, double width, double minPoints);

}  // namespace basekit

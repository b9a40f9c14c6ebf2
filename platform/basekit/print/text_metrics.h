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

}  // namespace basekit

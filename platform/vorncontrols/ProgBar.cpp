/*
 * Shows progress as a percentage rounded to a whole number, in a bar whose gradient darkens from
 * the given colour.
 */
#include "ProgBar.h"

#include <cmath>

#include "color_value.h"

namespace vorn {

ProgBar::ProgBar(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  QProgressBar::setValue(0);
  setTextVisible(false);
  setColors(0x0080FFFF, 0x00E3DFE0);
}

void ProgBar::setValue(double value) {
  // Checked before clamping, because std::clamp lets a NaN through and lround has no defined
  // result for it. 150 gives 100, 42.6 is shown as 43.
  const double clamped = std::isfinite(value) ? std::clamp(value, 0.0, 100.0) : 0.0;
  QProgressBar::setValue(int(std::lround(clamped)));
  repaint();
}

void ProgBar::setColors(quint32 gradientColor, quint32 backColor) {
  const QColor start = basekit::colorFromValue(gradientColor);
  setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: 2px inset gray; }"
                               "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); }")
                    .arg(basekit::colorFromValue(backColor).name(), start.name(), start.darker(130).name()));
}

}  // namespace vorn

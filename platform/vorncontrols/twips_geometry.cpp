/*
 * Converts twips to pixels separately for each axis, against the widget concerned, and applies the
 * results as geometry or size.
 */
#include "twips_geometry.h"

#include <QWidget>

#include "twips.h"

namespace vorn {

void setGeometryTwips(QWidget* widget, int left, int top, int width, int height) {
  using basekit::Axis;
  // Left and top count from the parent's corner, as setGeometry takes them.
  widget->setGeometry(QRect(QPoint(basekit::twipsToPixels(left, Axis::Horizontal, widget),
                                   basekit::twipsToPixels(top, Axis::Vertical, widget)),
                            sizeFromTwips(widget, width, height)));
}

QSize sizeFromTwips(const QWidget* widget, int width, int height) {
  using basekit::Axis;
  return {basekit::twipsToPixels(width, Axis::Horizontal, widget), basekit::twipsToPixels(height, Axis::Vertical, widget)};
}

void setScreenSizeTwips(QWidget* screen, int width, int height) {
  const QSize size = sizeFromTwips(screen, width, height);
  // The minimum holds later too; resize alone would set only the present size.
  screen->setMinimumSize(size);
  screen->resize(size);
}

}  // namespace vorn

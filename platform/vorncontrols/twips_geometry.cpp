#include "twips_geometry.h"

#include <QWidget>

#include "twips.h"

namespace vorn {

void setGeometryTwips(QWidget* widget, int left, int top, int width, int height) {
  using basekit::Axis;
  widget->setGeometry(basekit::twipsToPixels(left, Axis::Horizontal, widget), basekit::twipsToPixels(top, Axis::Vertical, widget),
                      basekit::twipsToPixels(width, Axis::Horizontal, widget), basekit::twipsToPixels(height, Axis::Vertical, widget));
}

}  // namespace vorn

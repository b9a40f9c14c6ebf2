#pragma once
// Places a widget with a position and size given in twips.
class QWidget;

namespace vorn {

void setGeometryTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace vorn

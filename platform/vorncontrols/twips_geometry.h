#pragma once
// Places and sizes widgets given in twips: the one place the kit turns a screen's design
// measures into pixels.
#include <QSize>

class QWidget;

namespace vorn {

void setGeometryTwips(QWidget* widget, int left, int top, int width, int height);
// The pixels a width and height in twips take on the widget's screen.
QSize sizeFromTwips(const QWidget* widget, int width, int height);
// A screen's design size: it opens at that size and no layout shrinks it below it.
void setScreenSizeTwips(QWidget* screen, int width, int height);

}  // namespace vorn

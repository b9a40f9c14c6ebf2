/*
 * Converts between twips and pixels by the logical dpi of one axis, asked of the widget, else of
 * the primary screen, else taken as 96.
 */
#include "twips.h"
#include <cmath>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace basekit {
namespace {
constexpr double TwipsPerInch = 1440.0;

double logicalDpi(Axis axis, const QWidget* widget) {
  if (widget) return axis == Axis::Horizontal ? widget->logicalDpiX() : widget->logicalDpiY();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    return axis == Axis::Horizontal ? screen->logicalDotsPerInchX()
                                    : screen->logicalDotsPerInchY();
  return 96.0;
}
}  // namespace

int twipsToPixels(int twips, Axis axis, const QWidget* widget) {
  return static_cast<int>(std::lround(twips * logicalDpi(axis, widget) / TwipsPerInch));
}

// Both directions round, so a round trip can shift a value: at 96 dpi 100 twips give 7 pixels,
// which give 105 twips.
int pixelsToTwips(int pixels, Axis axis, const QWidget* widget) {
  return static_cast<int>(std::lround(pixels * TwipsPerInch / logicalDpi(axis, widget)));
}

}  // namespace basekit

#include "screen_fonts.h"
#include <QApplication>

namespace basekit {

QString screenFamily() { return QStringLiteral("DejaVu Sans"); }

QString arialMetricFamily() { return QStringLiteral("Liberation Sans"); }

namespace {
QFont fontOf(const QString& family, qreal points, QFont::Weight weight) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setWeight(weight);
  return font;
}
}  // namespace

QFont screenFont(qreal points, QFont::Weight weight) { return fontOf(screenFamily(), points, weight); }

QFont arialMetricFont(qreal points, QFont::Weight weight) { return fontOf(arialMetricFamily(), points, weight); }

void useScreenFont() { QApplication::setFont(screenFont()); }

}  // namespace basekit

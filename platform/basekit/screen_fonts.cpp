/*
 * Names three font families and builds fonts from two of them at a given size and weight; the
 * third is the fallback for a requested family that this machine lacks. useScreenFont() makes the
 * default screen font the application's own.
 */
#include "screen_fonts.h"
#include <QApplication>
#include <QFontDatabase>

namespace basekit {

QString screenFamily() { return QStringLiteral("DejaVu Sans"); }

QString arialMetricFamily() { return QStringLiteral("Liberation Sans"); }

QString regionalDefaultFamily() { return QStringLiteral("Noto Sans Tamil"); }

QString regionalFamily(const QString& wanted) {
  // The font list needs the window system; a program without one keeps the name.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return wanted;
  // Trimming serves only the blank test: a name that passes is looked up and returned exactly as
  // it was given.
  return !wanted.trimmed().isEmpty() && QFontDatabase::hasFamily(wanted) ? wanted : regionalDefaultFamily();
}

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

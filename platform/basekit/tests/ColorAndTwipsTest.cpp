/*
 * Checks how colour numbers become QColor values and how twips convert to pixels and back.
 * Expected system colours come from the live palette and expected lengths from a widget's own DPI,
 * so no theme or screen resolution is assumed. A QApplication must exist first, because a QWidget
 * is built here.
 */
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>
#include "color_value.h"
#include "twips.h"

namespace {

TEST(ColorValue, PlainValuesAreBlueGreenRedFromTheHighByte) {
  const struct {
    quint32 value;
    QColor expected;
  } cases[] = {
      {0xFF0000u, QColor(0, 0, 255)},      // the system's blue
      {0x0000FFu, QColor(255, 0, 0)},
      {0x00FF00u, QColor(0, 255, 0)},
      {0x123456u, QColor(0x56, 0x34, 0x12)},
      {0x000000u, QColor(0, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(basekit::colorFromValue(c.value), c.expected) << std::hex << c.value;
}

TEST(ColorValue, SystemValuesComeFromThePalette) {
  const QPalette palette = QGuiApplication::palette();
  // With the top bit set, the low byte picks a palette role instead of giving a colour: 0x0C is
  // Dark, 0x05 Base.
  EXPECT_EQ(basekit::colorFromValue(0x8000000Cu), palette.color(QPalette::Active, QPalette::Dark));
  EXPECT_EQ(basekit::colorFromValue(0x80000005u), palette.color(QPalette::Active, QPalette::Base));
  EXPECT_EQ(basekit::colorFromValue(0x80000012u), palette.color(QPalette::Active, QPalette::ButtonText));
}

TEST(Twips, AnInchIsTheLogicalDpiOnEachAxis) {
  QWidget widget;
  // 1440 twips make an inch, so at 96 DPI one pixel is 15 twips.
  EXPECT_EQ(basekit::twipsToPixels(1440, basekit::Axis::Horizontal, &widget), widget.logicalDpiX());
  EXPECT_EQ(basekit::twipsToPixels(1440, basekit::Axis::Vertical, &widget), widget.logicalDpiY());
  EXPECT_EQ(basekit::pixelsToTwips(widget.logicalDpiX(), basekit::Axis::Horizontal, &widget), 1440);
  EXPECT_EQ(basekit::twipsToPixels(0), 0);
  // Whole pixels survive the way there and back.
  for (int pixels : {1, 7, 300, 1024})
    EXPECT_EQ(basekit::twipsToPixels(basekit::pixelsToTwips(pixels, basekit::Axis::Vertical, &widget),
                                     basekit::Axis::Vertical, &widget),
              pixels);
}

}  // namespace

// The screens' fonts are the installed families themselves, never a stand-in the machine maps a
// missing name to; the test program, like Gath, runs in the screen font.
#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>
#include "screen_fonts.h"

namespace {

TEST(ScreenFonts, EachFamilyResolvesToItselfOnThisMachine) {
  for (const QString& family : {basekit::screenFamily(), basekit::arialMetricFamily()})
    EXPECT_EQ(QFontInfo(QFont(family, 9)).family(), family)
        << qPrintable(family) << " is not installed: run scripts/install-deps.sh";
}

TEST(ScreenFonts, TheApplicationRunsInTheScreenFont) {
  const QFontInfo shown(QApplication::font());
  EXPECT_EQ(shown.family(), basekit::screenFamily());
  EXPECT_EQ(shown.pointSize(), 9);
}

}  // namespace

// The screens' fonts are the installed families themselves, never a stand-in the machine maps a
// missing name to; the test program, like Gath, runs in the screen font.
#include <QApplication>
#include <QFontInfo>
#include <QTextLayout>
#include <gtest/gtest.h>
#include "screen_fonts.h"

namespace {

// Every letter of the Tamil and Devanagari blocks, each vowel sign behind a consonant, and names
// as people write them.
QString regionalSample() {
  QString sample = QStringLiteral("மதுரை கிழக்கு முருகன் சேகர் செல்வி राम लाल सीता ");
  const struct {
    char32_t first, last, consonant;
  } blocks[] = {{0x0B80, 0x0BFF, 0x0B95}, {0x0900, 0x097F, 0x0915}};
  for (const auto& block : blocks) {
    for (char32_t c = block.first; c <= block.last; ++c) {
      const auto category = QChar::category(c);
      if (category == QChar::Other_NotAssigned) continue;
      const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining;
      if (mark) sample += QString::fromUcs4(&block.consonant, 1);
      sample += QString::fromUcs4(&c, 1) + u' ';
    }
  }
  return sample;
}

// The glyphs Qt draws the text with, font fallback included; glyph 0 is the missing-letter box.
int missingGlyphs(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (layout.createLine().isValid()) {
  }
  layout.endLayout();
  int missing = 0;
  for (const QGlyphRun& run : layout.glyphRuns())
    for (const quint32 glyph : run.glyphIndexes()) missing += glyph == 0 ? 1 : 0;
  return missing;
}

TEST(ScreenFonts, EachFamilyResolvesToItselfOnThisMachine) {
  for (const QString& family : {basekit::screenFamily(), basekit::arialMetricFamily(), basekit::regionalDefaultFamily()})
    EXPECT_EQ(QFontInfo(QFont(family, 9)).family(), family)
        << qPrintable(family) << " is not installed: run scripts/install-deps.sh";
}

TEST(ScreenFonts, TheApplicationRunsInTheScreenFont) {
  const QFontInfo shown(QApplication::font());
  EXPECT_EQ(shown.family(), basekit::screenFamily());
  EXPECT_EQ(shown.pointSize(), 9);
}

// Names in Tamil and Devanagari show in every font a name is shown in, on screen and on paper:
// the screen font, the Arial-metric one, the regional font in bold, and a regional font name
// this machine lacks.
TEST(ScreenFonts, TamilAndDevanagariLettersAllHaveGlyphs) {
  QFont regionalBold(basekit::regionalFamily(QStringLiteral("TSC_Avarangal")), 10);
  regionalBold.setBold(true);
  const QFont fonts[] = {basekit::screenFont(), basekit::screenFont(9, QFont::Bold), basekit::arialMetricFont(8),
                         regionalBold, QFont(basekit::regionalFamily(basekit::regionalDefaultFamily()), 12)};
  const QString sample = regionalSample();
  for (const QFont& font : fonts) EXPECT_EQ(missingGlyphs(font, sample), 0) << qPrintable(font.toString());
}

}  // namespace

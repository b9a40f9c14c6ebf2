// The Windows-1252 code page both ways.
#include <gtest/gtest.h>
#include "windows1252.h"

TEST(Windows1252, EveryByteRoundTrips) {
  QByteArray all;
  for (int byte = 0; byte < 256; ++byte) all.append(static_cast<char>(byte));
  const QString text = basekit::fromWindows1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(basekit::toWindows1252(text), all);
}

TEST(Windows1252, MapsTheWindowsRangeAndTransliteratesWhatItLacks) {
  const struct {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {"Plain", "Plain"},
      {QString::fromUtf8("José Ñ"), "Jos\xE9 \xD1"},
      {QString::fromUtf8("€5 “a” — Ž"), "\x80" "5 \x93" "a\x94 \x97 \x8E"},
      {QString(QChar(0x81)), "\x81"},  // unassigned: its C1 code point
      {QString::fromUtf8("Ωx"), "Ox"},
      {QString::fromUtf8("Mani முருகன் 1"), "Mani murukan 1"},  // vowel signs read with their letters
      {QString::fromUtf8("राम, Иван"), "rama, Ivan"},
      {QString::fromUtf8("José முருகன்"), "Jos\xE9 murukan"},  // what the code page holds stays
      {QString::fromUtf8("a😀b"), "a?b"},  // no Latin for it: one mark per code point
      {QString(QChar(0xD800)) + QStringLiteral("z"), "?z"},  // a lone surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(basekit::toWindows1252(c.text), c.bytes) << c.text.toStdString();
    if (!basekit::needsTransliteration(c.text)) {
      EXPECT_EQ(basekit::fromWindows1252(c.bytes), c.text);
    }
  }
}

TEST(Windows1252, TellsWhichTextsAreTransliterated) {
  EXPECT_FALSE(basekit::needsTransliteration(QString::fromUtf8("José € Ž")));
  EXPECT_TRUE(basekit::needsTransliteration(QString::fromUtf8("மணி")));
  EXPECT_TRUE(basekit::needsTransliteration(QString::fromUtf8("a😀")));
}

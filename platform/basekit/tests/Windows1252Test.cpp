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

TEST(Windows1252, NamesTheLettersAFieldCannotShowAsTypedEachOnce) {
  const auto held = [](const QString& text) { return basekit::windows1252Text(text); };
  const struct {
    QString text;
    QStringList letters;
  } cases[] = {
      {"José 12", {}},
      {QString::fromUtf8("1207、4、5"), {QString::fromUtf8("、")}},
      // Whole letters: a vowel sign or a virama stays with its consonant.
      {QString::fromUtf8("முருகன் மு"), {QString::fromUtf8("மு"), QString::fromUtf8("ரு"), QString::fromUtf8("க"),
                                          QString::fromUtf8("ன்")}},
      {QString::fromUtf8("a😀b"), {QString::fromUtf8("😀")}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(basekit::lettersChangedBy(c.text, held), c.letters) << c.text.toStdString();
  EXPECT_EQ(basekit::quotedLetters({"!", QString::fromUtf8("ந")}), QString::fromUtf8("\"!\" \"ந\""));
}

// Letters as a reader counts them (grapheme clusters) against the code points a column counts.
#include <gtest/gtest.h>
#include "generated_names.h"
#include "letters.h"

using basekit::TextLimit;

TEST(Letters, ALetterIsWhatAReaderSeesAsOne) {
  const struct {
    const char* text;
    int letters;
    int codePoints;
  } cases[] = {
      {"", 0, 0},
      {"abc", 3, 3},
      {"சென்னை", 3, 6},       // consonants with vowel signs and a virama
      {"e\u0301", 1, 2},      // a combining accent
      {"\U0001F44D\U0001F3FD", 1, 2},  // an emoji with its skin tone, beyond the basic plane
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(basekit::letterCount(text), c.letters) << c.text;
    EXPECT_EQ(basekit::codePointCount(text), c.codePoints) << c.text;
  }
}

TEST(Letters, ACutKeepsWholeLettersWithinBothLimits) {
  const struct {
    const char* text;
    TextLimit limit;
    const char* kept;
  } cases[] = {
      {"abcdef", {3, 0}, "abc"},
      {"சென்னை", {2, 0}, "சென்"},
      {"சென்னை", {0, 3}, "செ"},   // "ன்" would be the fourth code point
      {"சென்னை", {0, 1}, ""},     // no whole letter fits
      {"சென்னை", {5, 10}, "சென்னை"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(basekit::wholeLettersWithin(QString::fromUtf8(c.text), c.limit), QString::fromUtf8(c.kept)) << c.text;
}

TEST(Letters, WhatWentInBeforeTheCaretIsTakenBackUntilTheTextFits) {
  const struct {
    const char* text;
    int caret;
    TextLimit limit;
    const char* kept;
    int keptCaret;
  } cases[] = {
      {"abcXYd", 5, {4, 0}, "abcd", 3},        // typed in the middle: what was typed goes
      {"கிகிகி", 6, {5, 5}, "கிகி", 4},      // the vowel sign takes its consonant with it
      {"ab", 2, {5, 5}, "ab", 2},               // fits: nothing goes
      {"abcdefg", 0, {3, 3}, "abc", 0},         // set longer by code: its end goes
  };
  for (const auto& c : cases) {
    const basekit::FittedText fitted = basekit::fittedBeforeCaret(QString::fromUtf8(c.text), c.caret, c.limit);
    EXPECT_EQ(fitted.text, QString::fromUtf8(c.kept)) << c.text;
    EXPECT_EQ(fitted.caret, c.keptCaret) << c.text;
  }
}

// The database counts letters by the marks that join the code point before them; for the scripts
// the lender's people write that is the reader's count, whatever the name.
TEST(Letters, TheDatabasesCountIsTheReadersForEveryNameOfTheLendersScripts) {
  std::mt19937 random(84);
  for (testsupport::Script script : testsupport::Scripts) {
    for (int letters = 0; letters <= 60; ++letters) {
      const QString name = testsupport::generatedName(random, script, letters);
      ASSERT_EQ(basekit::letterCount(name), letters) << testsupport::scriptName(script) << ": " << name.toStdString();
      ASSERT_EQ(basekit::databaseLetterCount(name), letters) << testsupport::scriptName(script) << ": " << name.toStdString();
    }
  }
  // Where a reader joins more than marks, the database counts more letters, never fewer: a box
  // holding both counts sends nothing the database refuses.
  const struct {
    const char* text;
    int reader;
    int database;
  } beyond[] = {
      {"\u1100\u1161", 1, 2},                  // Hangul jamo making one syllable
      {"\U0001F1EE\U0001F1F3", 1, 2},          // a flag of two regional indicators
      {"\U0001F468\u200D\U0001F469", 1, 2},    // an emoji sequence joined by ZWJ
      {"\u0301a", 2, 2},                        // a mark opening the text is a letter of its own
  };
  for (const auto& c : beyond) {
    EXPECT_EQ(basekit::letterCount(QString::fromUtf8(c.text)), c.reader) << c.text;
    EXPECT_EQ(basekit::databaseLetterCount(QString::fromUtf8(c.text)), c.database) << c.text;
    EXPECT_FALSE((basekit::TextLimit{1, 0}.holds(QString::fromUtf8(c.text)))) << c.text;
  }
}

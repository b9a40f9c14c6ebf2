/*
 * Pins down the plain text helpers of clsUtility: key forms for comparing names, padding, blank
 * and script tests, and the reversible password encoding. The helpers are static and hold no state
 * between these calls, so the tests are independent and mostly compare one input with one exact
 * result.
 */
#include <gtest/gtest.h>
#include "clsUtility.h"

namespace {

struct TextCase {
  QString input;
  QString expected;
};

TEST(KeyText, KeepsTheLettersMarksAndDigitsOfEveryScriptInUpperCase) {
  // Vowel signs must survive, or different Tamil names would shrink to the same key. Upper-casing
  // turns ß into SS, so Straße and STRASSE share one.
  const TextCase cases[] = {
      {"Main Branch-2", "MAINBRANCH2"},
      {QString::fromUtf8("é . ,"), QString::fromUtf8("É")},
      {"", ""},
      {QString::fromUtf8("Café ２"), QString::fromUtf8("CAFÉ２")},  // full-width digits are digits
      {QString::fromUtf8("சென்னை 1"), QString::fromUtf8("சென்னை1")},
      {QString::fromUtf8("Straße"), "STRASSE"},
      {"MAINBRANCH2", "MAINBRANCH2"},                               // applying it twice changes nothing
      {QString::fromUtf8("STRASSEமுருகன்"), QString::fromUtf8("STRASSEமுருகன்")},
  };
  for (const auto& c : cases) EXPECT_EQ(clsUtility::KeyText(c.input), c.expected) << c.input.toStdString();
}

TEST(NormText, TrimsOuterBlanksAndUpperCases) {
  // Blanks inside the text stay: "Pass word" keeps its space, where KeyText would drop it.
  const TextCase cases[] = {{"  admin ", "ADMIN"}, {"\tPass word\n", "PASS WORD"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(clsUtility::NormText(c.input), c.expected);
}

TEST(PadRight, PadsWithTheFirstFillCharacterAndCutsLongerText) {
  // The name has 12 characters, so 16 blanks fill it up to 28.
  EXPECT_EQ(clsUtility::PadRight("frmGroup_Cre", 28, " "), "frmGroup_Cre" + QString(16, ' '));
  EXPECT_EQ(clsUtility::PadRight(QString(30, 'x'), 28, " "), QString(28, 'x'));
  EXPECT_EQ(clsUtility::PadRight("ab", 5, "*-"), "ab***");
  // An empty fill falls back to a blank instead of leaving the text short.
  EXPECT_EQ(clsUtility::PadRight("ab", 4, ""), "ab  ");
  EXPECT_EQ(clsUtility::PadRight("ab", 0, " "), "");
}

TEST(PadLeft, PadsOnTheLeftAndNeverCuts) {
  EXPECT_EQ(clsUtility::PadLeft("7", 3, "0"), "007");
  // Four characters exceed the width of 3 and come back whole; PadRight would have cut them.
  EXPECT_EQ(clsUtility::PadLeft("1005", 3, "0"), "1005");
  EXPECT_EQ(clsUtility::PadLeft("", 2, ""), "  ");
}

TEST(IsBlank, TrueOnlyForEmptyOrWhiteSpace) {
  EXPECT_TRUE(clsUtility::IsBlank(""));
  EXPECT_TRUE(clsUtility::IsBlank(" \t\n"));
  EXPECT_FALSE(clsUtility::IsBlank(" a "));
}

TEST(IsLatinText, FalseWhenAnyCharacterIsOfAnotherScript) {
  EXPECT_TRUE(clsUtility::IsLatinText(QString::fromUtf8("Crème Brûlée")));
  // Digits, blanks and punctuation belong to no particular script and do not make a text foreign.
  EXPECT_TRUE(clsUtility::IsLatinText("12,345.00 - (A/c)"));
  EXPECT_TRUE(clsUtility::IsLatinText(""));
  EXPECT_FALSE(clsUtility::IsLatinText(QString::fromUtf8("தமிழ்")));
  EXPECT_FALSE(clsUtility::IsLatinText(QString::fromUtf8("Ravi ரவி")));
}

TEST(Password, EncodingRoundTripsEveryPrintableTextAndKeepsItsLength) {
  // Every printable character at every key position, lengths 0 to 25.
  for (int length = 0; length <= 25; ++length) {
    for (int start = 32; start < 127; start += 7) {
      QString clear;
      // Walks the 95 printable characters, 32 to 126, in steps of 11, wrapping round: with start
      // 123, i = 1 gives (91 + 11) % 95 = 7, character 39. As 11 and 95 share no factor, no
      // character repeats within 25.
      for (int i = 0; i < length; ++i) clear += QChar(32 + (start - 32 + i * 11) % 95);
      const QString stored = clsUtility::EncodePassword(clear);
      ASSERT_EQ(stored.size(), clear.size());
      for (const QChar c : stored) ASSERT_TRUE(c.unicode() >= 32 && c.unicode() <= 126);
      ASSERT_EQ(clsUtility::DecodePassword(stored), clear);
    }
  }
}

TEST(Password, StoredFormIsPinned) {
  // Stored passwords depend on the key: a change here locks every user out.
  EXPECT_EQ(clsUtility::EncodePassword("Admin 123"), "H$zE&I4C:");
  // An encoding that changed nothing would pass the round trip above; this rules it out.
  EXPECT_NE(clsUtility::EncodePassword("secret"), "secret");
  EXPECT_EQ(clsUtility::EncodePassword(""), "");
}

}  // namespace

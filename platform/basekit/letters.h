#pragma once
// Letters as a reader counts them: grapheme clusters by ICU's character break iterator (a Tamil
// consonant with its vowel sign, a letter with a combining accent, an emoji with its modifier are
// one letter each, of two or more code points). A text column of the database counts code points
// (varchar(N) holds N of them), so a limit says how many of each a text may hold. A name
// column holds its letters instead: the database checks them with its own count (below).
#include <QString>
#include <QStringView>
#include <vector>

namespace basekit {

// The UTF-16 positions where the letters of the text begin, then its end: {0} for "".
std::vector<int> letterBounds(QStringView text);
int letterCount(QStringView text);
int codePointCount(QStringView text);

// Letters as the database's checks count them (PostgreSQL has no grapheme count): every code
// point starts one but a mark that joins the one before it (ICU's grapheme break classes Extend,
// SpacingMark and ZWJ), the text's first code point always. For Latin, Tamil, Devanagari and
// the other scripts of the lender's people it is letterCount; where ICU joins more (Hangul
// jamo, flags, emoji sequences, a prepended sign, CR LF) it counts more, never fewer.
int databaseLetterCount(QStringView text);
// That count as an SQL expression over `argument` (any SQL text expression), its marks taken
// from the program's ICU data when the schema is laid.
QString databaseLetterCountSql(const QString& argument);

// How much a text may hold; 0 means no limit of that kind. Letters are held by both counts, so
// the database never refuses what a box let through.
struct TextLimit {
  int letters = 0;
  int codePoints = 0;
  bool holds(QStringView text) const;
};

// The longest beginning of the text that ends between two letters and stays within the limit.
QString wholeLettersWithin(QStringView text, TextLimit limit);

// A text just typed, pasted or committed up to the caret that no longer fits the limit: letters
// are taken back from before the caret, whole, until it fits (a vowel sign typed onto a letter
// that then no longer fits takes that letter with it, so no other letter is stored in its
// place). When even the text after the caret does not fit (it was set longer), the whole is cut
// to its first letters that fit. The caret goes where the taking back ended.
struct FittedText {
  QString text;
  int caret = 0;
};
FittedText fittedBeforeCaret(const QString& text, int caret, TextLimit limit);

// "Only 12 letters are kept..": the notice of a text cut to fit.
QString lettersKeptNotice(QStringView kept);

}  // namespace basekit

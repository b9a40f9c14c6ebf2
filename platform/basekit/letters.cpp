/*
 * Counts letters, code points and the database's approximation of letters, and cuts texts to
 * limits given in them. Counting and cutting start from letterBounds, so a cut falls between
 * letters and not inside one. databaseLetterCount and databaseLetterCountSql share
 * joinsTheOneBefore and must keep giving the same count, since TextLimit relies on the first to
 * foresee what the second will accept.
 */
#include "letters.h"

#include <algorithm>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include "sql_char_class.h"

namespace basekit {
namespace {

icu::BreakIterator* characterBreaks() {
  // A break iterator carries its text and position, so each thread has its own. If ICU cannot make
  // one, the null is kept for the thread's life.
  thread_local std::unique_ptr<icu::BreakIterator> breaks = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return breaks.get();
}

// A mark that never starts a letter of its own: it joins the code point before it.
bool joinsTheOneBefore(UChar32 c) {
  switch (u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_EXTEND:
    case U_GCB_SPACING_MARK:
    case U_GCB_ZWJ:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<int> letterBounds(QStringView text) {
  std::vector<int> bounds;
  icu::BreakIterator* breaks = characterBreaks();
  // This constructor aliases the caller's characters instead of copying them.
  const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
  if (!breaks) {
    // Without ICU's data each code point counts as a letter.
    for (int at = 0; at < text.size(); at += text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1)
      bounds.push_back(at);
    bounds.push_back(int(text.size()));
    return bounds;
  }
  breaks->setText(source);
  for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next()) bounds.push_back(at);
  // The iterator must not keep the caller's text.
  breaks->setText(icu::UnicodeString());
  return bounds;
}

// The bounds include the end, so there is one more than there are letters; "" gives {0} and so 0.
int letterCount(QStringView text) { return int(letterBounds(text).size()) - 1; }

int codePointCount(QStringView text) {
  int count = 0;
  for (int at = 0; at < text.size(); ++at) {
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) ++at;
    ++count;
  }
  return count;
}

int databaseLetterCount(QStringView text) {
  int count = 0;
  for (qsizetype at = 0; at < text.size();) {
    UChar32 c;
    U16_NEXT(reinterpret_cast<const UChar*>(text.utf16()), at, text.size(), c);
    if (count == 0 || !joinsTheOneBefore(c)) ++count;
  }
  return count;
}

QString databaseLetterCountSql(const QString& argument) {
  static const QString marks = sqlCharClass(joinsTheOneBefore, false);
  // The first code point counts as 1 whatever it is, so marks are removed from the second on. For
  // e, a combining accent and b, the rest shrinks to b, giving 1 + 1 = 2.
  return QStringLiteral("CASE WHEN coalesce(%1, '') = '' THEN 0 ELSE 1 + length(regexp_replace(substr(%1, 2), '%2', '', 'g')) END")
      .arg(argument, marks);
}

bool TextLimit::holds(QStringView text) const {
  if (codePoints > 0 && codePointCount(text) > codePoints) return false;
  return letters <= 0 || std::max(letterCount(text), databaseLetterCount(text)) <= letters;
}

QString wholeLettersWithin(QStringView text, TextLimit limit) {
  if (limit.holds(text)) return text.toString();
  // Keeping more never makes a text shorter: the last letter end that fits is found by halves.
  const std::vector<int> bounds = letterBounds(text);
  size_t fits = 0;
  // The whole text is known not to fit and the empty one does, so fits and tooLong start on the
  // right sides and stay there. Five plain letters under a limit of 3 try 2, 3 and 4, and stop at
  // 3.
  size_t tooLong = bounds.size() - 1;
  while (tooLong - fits > 1) {
    const size_t middle = (fits + tooLong) / 2;
    if (limit.holds(text.left(bounds[middle])))
      fits = middle;
    else
      tooLong = middle;
  }
  return text.left(bounds[fits]).toString();
}

FittedText fittedBeforeCaret(const QString& text, int caret, TextLimit limit) {
  caret = std::clamp(caret, 0, int(text.size()));
  if (limit.holds(text)) return {text, caret};
  const QString rest = text.mid(caret);
  auto taking = [&](int end) { return text.left(end) + rest; };
  std::vector<int> ends;
  for (int bound : letterBounds(text))
    if (bound <= caret) ends.push_back(bound);
  if (!limit.holds(taking(ends.front()))) {
    QString kept = wholeLettersWithin(text, limit);
    const int keptCaret = std::min(caret, int(kept.size()));
    return {std::move(kept), keptCaret};
  }
  // Keeping more never makes a text shorter: the last end that fits is found by halves.
  size_t fits = 0;
  // Starts one past the last end, because that end may itself fit when the caret stands inside a
  // letter. For "abcXYde" with the caret at 5 and a limit of 5 letters, the ends 3 and 4 are tried
  // and "abcde" comes back with the caret at 3.
  size_t tooLong = ends.size();
  while (tooLong - fits > 1) {
    const size_t middle = (fits + tooLong) / 2;
    if (limit.holds(taking(ends[middle])))
      fits = middle;
    else
      tooLong = middle;
  }
  return {taking(ends[fits]), ends[fits]};
}

QString lettersKeptNotice(QStringView kept) {
  const int letters = letterCount(kept);
  return letters == 1 ? QStringLiteral("Only 1 letter is kept..") : QStringLiteral("Only %1 letters are kept..").arg(letters);
}

}  // namespace basekit

#include "windows1252.h"
#include <array>
#include <memory>
#include <QHash>
#include <QTextBoundaryFinder>
#include <unicode/translit.h>

namespace basekit {
namespace {

// 0x80 to 0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their C1 code points.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t decodeByte(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return HighControls[byte - 0x80];
  return byte;
}

const QHash<char32_t, char>& encodingTable() {
  static const QHash<char32_t, char> table = [] {
    QHash<char32_t, char> t;
    for (int byte = 0; byte < 256; ++byte)
      t.insert(decodeByte(static_cast<unsigned char>(byte)), static_cast<char>(byte));
    return t;
  }();
  return table;
}

bool inCodePage(char32_t c) { return c < 0x80 || encodingTable().contains(c); }

// One transliterator per thread: ICU's are not shared between threads.
QString transliterated(QStringView run) {
  thread_local const std::unique_ptr<icu::Transliterator> toLatin = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  if (!toLatin) return QString(run.size(), u'?');
  icu::UnicodeString text(reinterpret_cast<const UChar*>(run.utf16()), int32_t(run.size()));
  toLatin->transliterate(text);
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// The code point at i and the units it takes; a lone surrogate stands for itself.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype& units) {
  units = 1;
  if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    units = 2;
    return QChar::surrogateToUcs4(text[i], text[i + 1]);
  }
  return text[i].unicode();
}

// The text with every run of characters beyond the code page transliterated; runs, not single
// characters, so that a syllable's vowel sign is read with its consonant.
QString withLatinRuns(QStringView text) {
  QString out;
  qsizetype i = 0;
  while (i < text.size()) {
    const qsizetype start = i;
    qsizetype units = 0;
    const bool kept = inCodePage(codePointAt(text, i, units));
    while (i < text.size() && inCodePage(codePointAt(text, i, units)) == kept) i += units;
    out += kept ? text.mid(start, i - start).toString() : transliterated(text.mid(start, i - start));
  }
  return out;
}

}  // namespace

bool needsTransliteration(QStringView text) {
  for (const char32_t c : text.toUcs4())
    if (!inCodePage(c)) return true;
  return false;
}

QString fromWindows1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) *out++ = QChar(decodeByte(static_cast<unsigned char>(c)));
  return text;
}

// Unit by unit: plain ASCII is copied, a surrogate pair (beyond the code page) gives one mark,
// a lone surrogate or any other character without a byte a mark too.
QByteArray toWindows1252(QStringView source) {
  const QString latin = needsTransliteration(source) ? withLatinRuns(source) : source.toString();
  const QStringView text(latin);
  const auto& table = encodingTable();
  QByteArray bytes(text.size(), Qt::Uninitialized);
  char* out = bytes.data();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit < 0x80) {
      *out++ = static_cast<char>(unit);
      continue;
    }
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      ++i;
      *out++ = '?';
      continue;
    }
    const auto found = table.constFind(unit);
    *out++ = found == table.constEnd() ? '?' : *found;
  }
  bytes.truncate(out - bytes.constData());
  return bytes;
}

QString windows1252Text(QStringView text) { return fromWindows1252(toWindows1252(text)); }

QStringList lettersChangedBy(const QString& text, const std::function<QString(const QString&)>& held) {
  QStringList letters;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype from = 0, to = graphemes.toNextBoundary(); to > from; from = to, to = graphemes.toNextBoundary()) {
    const QString letter = text.sliced(from, to - from);
    if (held(letter) != letter && !letters.contains(letter)) letters << letter;
  }
  return letters;
}

QString quotedLetters(const QStringList& letters) {
  QStringList quoted;
  for (const QString& letter : letters) quoted << u'"' + letter + u'"';
  return quoted.join(u' ');
}

}  // namespace basekit

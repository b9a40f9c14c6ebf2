// clsUtility's text helpers.
#include "clsUtility.h"
#include "match_key.h"

QString clsUtility::KeyText(const QString& text) { return basekit::matchKey(text); }

QString clsUtility::NormText(const QString& text) { return text.trimmed().toUpper(); }

// The result has exactly width UTF-16 units: "ABCDE" at 3 is cut to "ABC", and a negative width
// gives empty text. Only the first character of fill counts.
QString clsUtility::PadRight(const QString& text, int width, const QString& fill) {
  width = std::max(width, 0);
  if (text.size() >= width) return text.left(width);
  const QChar pad = fill.isEmpty() ? QLatin1Char(' ') : fill.at(0);
  QString padded = text;  // one allocation: the copy made when it grows
  padded.resize(width, pad);
  return padded;
}

// Unlike PadRight it never cuts: "7" at 3 with fill "0" gives "007", while "1234" stays whole.
QString clsUtility::PadLeft(const QString& text, int width, const QString& fill) {
  if (text.size() >= width) return text;
  const QChar pad = fill.isEmpty() ? QLatin1Char(' ') : fill.at(0);
  return QString(width - text.size(), pad) + text;
}

bool clsUtility::IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Digits, spaces and punctuation are of the Common script, so "12-B" passes, as does empty text.
bool clsUtility::IsLatinText(const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    const QChar::Script script = QChar::script(c);
    if (script != QChar::Script_Latin && script != QChar::Script_Common &&
        script != QChar::Script_Inherited)
      return false;
  }
  return true;
}

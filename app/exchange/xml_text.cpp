#include "xml_text.h"
#include <algorithm>

namespace exchange {
namespace {

bool allowedInXml(char16_t c) {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

QString xmlAllowedText(const QString& text) {
  // Most texts have nothing to drop: they are handed back as they are, without a copy.
  const bool allAllowed = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
    return !c.isSurrogate() && allowedInXml(c.unicode());
  });
  if (allAllowed) return text;
  QString kept;
  kept.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      kept += c;
      kept += text[++i];
    } else if (!c.isSurrogate() && allowedInXml(c.unicode())) {
      kept += c;
    }
  }
  return kept;
}

}  // namespace exchange

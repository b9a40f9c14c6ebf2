#include "match_key.h"

#include <utility>
#include <vector>
#include <QRegularExpression>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace basekit {
namespace {

constexpr int CountedCodePoints = 500;
constexpr uint32_t KeptCategories = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;

const UChar* units(QStringView text) { return reinterpret_cast<const UChar*>(text.utf16()); }

QString nfc(const QString& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return text;
  const icu::UnicodeString source(false, units(text), int32_t(text.size()));
  if (normalizer->isNormalized(source, status) && U_SUCCESS(status)) return text;
  status = U_ZERO_ERROR;
  const icu::UnicodeString normal = normalizer->normalize(source, status);
  if (U_FAILURE(status)) return text;
  return QString(reinterpret_cast<const QChar*>(normal.getBuffer()), normal.length());
}

QString upperCase(const QString& text) {
  if (text.isEmpty()) return text;
  QString upper(text.size(), Qt::Uninitialized);
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strToUpper(reinterpret_cast<UChar*>(upper.data()), int32_t(upper.size()), units(text),
                                        int32_t(text.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      upper.resize(length);
      continue;
    }
    upper.truncate(U_SUCCESS(status) ? length : 0);
    return upper;
  }
}

// "\uXXXX" or "\UXXXXXXXX", the forms the server's regular expressions read.
QString regexCodePoint(UChar32 c) {
  return c <= 0xFFFF ? QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'))
                     : QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
}

// Every code point matchKey drops, as a bracket expression: the complement of the kept ranges,
// neighbouring ranges of different kept categories joined.
QString droppedClass() {
  std::vector<std::pair<UChar32, UChar32>> kept;  // [start, limit)
  u_enumCharTypes(
      [](const void* context, UChar32 start, UChar32 limit, UCharCategory type) -> UBool {
        if (!(U_MASK(type) & KeptCategories)) return true;
        auto& ranges = *static_cast<std::vector<std::pair<UChar32, UChar32>>*>(const_cast<void*>(context));
        if (!ranges.empty() && ranges.back().second == start)
          ranges.back().second = limit;
        else
          ranges.emplace_back(start, limit);
        return true;
      },
      &kept);
  QString bracket = QStringLiteral("[^");
  for (const auto& [start, limit] : kept) {
    bracket += regexCodePoint(start);
    if (limit - 1 > start) bracket += QLatin1Char('-') + regexCodePoint(limit - 1);
  }
  return bracket + QLatin1Char(']');
}

}  // namespace

QString matchKey(QStringView text) {
  qsizetype end = 0;
  for (int counted = 0; end < text.size() && counted < CountedCodePoints; ++counted)
    end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
  const QString normal = nfc(text.first(end).toString());
  QString kept;
  kept.reserve(normal.size());
  for (qsizetype i = 0; i < normal.size();) {
    const qsizetype start = i;
    UChar32 c;
    U16_NEXT(units(normal), i, normal.size(), c);
    if (U_GET_GC_MASK(c) & KeptCategories) kept.append(normal.constData() + start, i - start);
  }
  return nfc(upperCase(kept));
}

QString matchKeySql(const QString& argument) {
  static const QString dropped = droppedClass();
  return QStringLiteral("normalize(upper(regexp_replace(normalize(coalesce(left(%1, %2), ''), NFC), '%3', '', 'g')), NFC)")
      .arg(argument, QString::number(CountedCodePoints), dropped);
}

QString expandSchemaText(const QString& text) {
  static const QRegularExpression token(QStringLiteral("\\{\\{MatchKey ([^}]+)\\}\\}"));
  if (!text.contains(QLatin1String("{{MatchKey"))) return text;
  QString expanded;
  qsizetype from = 0;
  for (auto it = token.globalMatch(text); it.hasNext();) {
    const auto match = it.next();
    expanded += QStringView(text).mid(from, match.capturedStart() - from);
    expanded += matchKeySql(match.captured(1).trimmed());
    from = match.capturedEnd();
  }
  expanded += QStringView(text).mid(from);
  return expanded;
}

}  // namespace basekit

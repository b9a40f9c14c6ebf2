// Stored passwords are shifted within the printable ASCII range by a fixed key, so they keep
// their length and stay printable. The key must never change: stored passwords depend on it.
#include <array>
#include "clsUtility.h"

namespace {
constexpr std::array<int, 8> Key = {7, 31, 13, 59, 23, 41, 3, 17};
constexpr int First = 32;
constexpr int Span = 95;  // 32 to 126

QString shifted(const QString& text, int direction) {
  QString result = text;
  for (int i = 0; i < result.size(); ++i) {
    const int code = result.at(i).unicode();
    if (code < First || code >= First + Span) continue;
    const int offset = (code - First + direction * Key[i % Key.size()] + Span) % Span;
    result[i] = QChar(First + offset);
  }
  return result;
}
}  // namespace

QString clsUtility::EncodePassword(const QString& text) { return shifted(text, +1); }

QString clsUtility::DecodePassword(const QString& text) { return shifted(text, -1); }

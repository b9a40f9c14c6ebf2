/*
 * Sums stored advances for printable ASCII and falls back to the font metrics for other texts,
 * building a font's table at its first use.
 */
#include "text_widths.h"

#include <QString>

namespace vorn {
namespace {

char16_t unitOf(QChar c) { return c.unicode(); }
// A Latin-1 or UTF-8 byte; one past ASCII sends the text to be measured whole.
char16_t unitOf(char c) { return static_cast<unsigned char>(c); }

}  // namespace

TextWidths::Table::Table(const QFont& f) : font(f), metrics(f) {
  for (char16_t c = 32; c < 128; ++c) advances[c] = metrics.horizontalAdvance(QChar(c));
}

const TextWidths::Table& TextWidths::tableFor(const QFont& font) {
  for (const auto& table : tables_)
    if (table->font == font) return *table;
  // Tables are held by pointer, so references handed out stay valid when the vector grows.
  tables_.push_back(std::make_unique<Table>(font));
  return *tables_.back();
}

qreal TextWidths::width(const QFont& font, QAnyStringView text) {
  const Table& table = tableFor(font);
  return text.visit([&](auto characters) {
    qreal sum = 0;
    for (const auto c : characters) {
      const char16_t unit = unitOf(c);
      // One such unit discards the sum: "12é" is measured whole, not just its é.
      if (unit < 32 || unit >= 128) return table.metrics.horizontalAdvance(text.toString());
      sum += table.advances[unit];
    }
    return sum;
  });
}

}  // namespace vorn

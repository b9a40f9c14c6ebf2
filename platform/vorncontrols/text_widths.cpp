#include "text_widths.h"

#include <QString>

namespace vorn {

TextWidths::Table::Table(const QFont& f) : font(f), metrics(f) {
  for (char16_t c = 32; c < 128; ++c) advances[c] = metrics.horizontalAdvance(QChar(c));
}

const TextWidths::Table& TextWidths::tableFor(const QFont& font) {
  for (const auto& table : tables_)
    if (table->font == font) return *table;
  tables_.push_back(std::make_unique<Table>(font));
  return *tables_.back();
}

qreal TextWidths::width(const QFont& font, QStringView text) {
  const Table& table = tableFor(font);
  qreal sum = 0;
  for (const QChar c : text) {
    if (c.unicode() < 32 || c.unicode() >= 128) return table.metrics.horizontalAdvance(text.toString());
    sum += table.advances[c.unicode()];
  }
  return sum;
}

}  // namespace vorn

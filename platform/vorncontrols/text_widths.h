#pragma once
// How wide a text draws in a font, fast enough for every cell of a long list: the advances of
// the ASCII characters are kept per font and summed (figures and their signs have no kerning);
// a text with other characters is measured whole. A text may be Latin-1 or UTF-16 where it lies
// (a grid row's cells): an ASCII text is measured without a copy.
#include <array>
#include <memory>
#include <vector>
#include <QFont>
#include <QFontMetricsF>
#include <QAnyStringView>

namespace vorn {

class TextWidths {
public:
  qreal width(const QFont& font, QAnyStringView text);

private:
  struct Table {
    explicit Table(const QFont& font);
    QFont font;
    QFontMetricsF metrics;
    std::array<qreal, 128> advances{};
  };
  const Table& tableFor(const QFont& font);

  std::vector<std::unique_ptr<Table>> tables_;  // a grid draws in a few fonts
};

}  // namespace vorn

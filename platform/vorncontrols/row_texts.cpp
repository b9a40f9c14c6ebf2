#include "row_texts.h"

namespace vorn {
namespace {

// The block's head: the cell count, then each cell's end, every number in two UTF-16 units.
constexpr int UnitsPerNumber = 2;

qsizetype readNumber(const QChar* at) { return qsizetype(at[0].unicode()) | (qsizetype(at[1].unicode()) << 16); }

void writeNumber(QChar* at, qsizetype value) {
  at[0] = QChar(char16_t(value & 0xFFFF));
  at[1] = QChar(char16_t((value >> 16) & 0xFFFF));
}

}  // namespace

RowTexts::RowTexts(const QList<QStringView>& cells, int cols) {
  build(int(qMin(qsizetype(cols), cells.size())), [&cells](int c) { return cells[c]; });
}

template <typename CellAt>
void RowTexts::build(int cols, CellAt cellAt) {
  while (cols > 0 && cellAt(cols - 1).isEmpty()) --cols;  // trailing empty cells need no room
  if (cols == 0) {
    block_ = QString();
    return;
  }
  const qsizetype head = UnitsPerNumber * (1 + qsizetype(cols));
  qsizetype total = head;
  for (int c = 0; c < cols; ++c) total += cellAt(c).size();
  QString block(total, Qt::Uninitialized);
  QChar* out = block.data();
  writeNumber(out, cols);
  qsizetype at = 0;
  for (int c = 0; c < cols; ++c) {
    const QStringView text = cellAt(c);
    std::copy(text.begin(), text.end(), out + head + at);
    at += text.size();
    writeNumber(out + UnitsPerNumber * (1 + c), at);
  }
  block_ = std::move(block);
}

int RowTexts::count() const { return block_.isEmpty() ? 0 : int(readNumber(block_.constData())); }

qsizetype RowTexts::end(int col) const { return readNumber(block_.constData() + UnitsPerNumber * (1 + col)); }

QStringView RowTexts::cell(int col) const {
  if (col < 0 || col >= count()) return {};
  const qsizetype head = UnitsPerNumber * (1 + qsizetype(count()));
  const qsizetype start = col == 0 ? 0 : end(col - 1);
  return QStringView(block_).mid(head + start, end(col) - start);
}

void RowTexts::setCell(int col, QStringView text) {
  const RowTexts old = *this;  // shares the block: the cells read below stay valid
  build(qMax(old.count(), col + 1), [&](int c) { return c == col ? text : old.cell(c); });
}

void RowTexts::truncate(int cols) {
  if (count() <= cols) return;
  const RowTexts old = *this;
  build(cols, [&old](int c) { return old.cell(c); });
}

}  // namespace vorn

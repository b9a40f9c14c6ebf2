#include "row_texts.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace vorn {
namespace {

// The block's head: the cell count with two flags, then each cell's end, as 16-bit numbers
// unless the texts are longer than those can count.
constexpr std::uint32_t Wide = 1u << 31;      // the texts in UTF-16, else Latin-1
constexpr std::uint32_t LongEnds = 1u << 30;  // ends of 32 bits, else of 16
constexpr std::uint32_t CountMask = LongEnds - 1;

std::uint32_t headOf(const char* block) {
  std::uint32_t head = 0;
  if (block) std::memcpy(&head, block, sizeof head);
  return head;
}

qsizetype endSize(std::uint32_t head) { return head & LongEnds ? 4 : 2; }
qsizetype unitSize(std::uint32_t head) { return head & Wide ? 2 : 1; }
qsizetype textStart(std::uint32_t head) { return 4 + endSize(head) * qsizetype(head & CountMask); }

// Where the cell ends, in characters from the start of the texts.
qsizetype endOf(const char* block, std::uint32_t head, int col) {
  const char* at = block + 4 + endSize(head) * col;
  if (head & LongEnds) {
    std::uint32_t end = 0;
    std::memcpy(&end, at, sizeof end);
    return end;
  }
  std::uint16_t end = 0;
  std::memcpy(&end, at, sizeof end);
  return end;
}

void writeEnd(char* block, std::uint32_t head, int col, qsizetype end) {
  char* at = block + 4 + endSize(head) * col;
  if (head & LongEnds) {
    const auto value = std::uint32_t(end);
    std::memcpy(at, &value, sizeof value);
  } else {
    const auto value = std::uint16_t(end);
    std::memcpy(at, &value, sizeof value);
  }
}

char* allocate(qsizetype size) {
  auto* block = static_cast<char*>(std::malloc(size_t(size)));
  if (!block) throw std::bad_alloc();
  return block;
}

char* copyOf(const char* block) {
  if (!block) return nullptr;
  const std::uint32_t head = headOf(block);
  const int count = int(head & CountMask);
  const qsizetype size = textStart(head) + endOf(block, head, count - 1) * unitSize(head);
  char* copy = allocate(size);
  std::memcpy(copy, block, size_t(size));
  return copy;
}

}  // namespace

char16_t RowTexts::Text::unit(qsizetype i) const {
  if (!wide) return char16_t(static_cast<unsigned char>(data[i]));
  char16_t value = 0;
  std::memcpy(&value, data + 2 * i, sizeof value);
  return value;
}

RowTexts::RowTexts(const QList<QStringView>& cells, int cols) {
  build(int(qMin(qsizetype(cols), cells.size())), [&cells](int c) { return Text(cells[c]); });
}

RowTexts::RowTexts(const RowTexts& other) : block_(copyOf(other.block_)) {}

RowTexts& RowTexts::operator=(const RowTexts& other) {
  if (this != &other) {
    char* copy = copyOf(other.block_);
    std::free(block_);
    block_ = copy;
  }
  return *this;
}

RowTexts& RowTexts::operator=(RowTexts&& other) noexcept {
  std::swap(block_, other.block_);
  return *this;
}

RowTexts::~RowTexts() { std::free(block_); }

template <typename CellAt>
void RowTexts::build(int cols, CellAt cellAt) {
  while (cols > 0 && cellAt(cols - 1).size == 0) --cols;  // trailing empty cells need no room
  char* block = nullptr;
  if (cols > 0) {
    qsizetype units = 0;
    bool latin1 = true;
    for (int c = 0; c < cols; ++c) {
      const Text text = cellAt(c);
      units += text.size;
      if (text.wide)
        for (qsizetype i = 0; i < text.size && latin1; ++i) latin1 = text.unit(i) < 0x100;
    }
    const std::uint32_t head = std::uint32_t(cols) | (latin1 ? 0 : Wide) | (units > 0xFFFF ? LongEnds : 0);
    const qsizetype start = textStart(head);
    block = allocate(start + units * unitSize(head));
    std::memcpy(block, &head, sizeof head);
    qsizetype at = 0;
    for (int c = 0; c < cols; ++c) {
      const Text text = cellAt(c);
      char* out = block + start + at * unitSize(head);
      if (latin1 == !text.wide) {
        // An empty cell may have no characters to point at: memcpy takes no null pointer.
        if (text.size > 0) std::memcpy(out, text.data, size_t(text.size * unitSize(head)));
      } else {
        for (qsizetype i = 0; i < text.size; ++i) {
          const char16_t unit = text.unit(i);
          if (latin1)
            out[i] = char(unit);
          else
            std::memcpy(out + 2 * i, &unit, 2);
        }
      }
      at += text.size;
      writeEnd(block, head, c, at);
    }
  }
  std::free(block_);
  block_ = block;
}

RowTexts::Text RowTexts::stored(int col) const {
  if (col < 0 || col >= count()) return {};
  const std::uint32_t head = headOf(block_);
  const qsizetype from = col == 0 ? 0 : endOf(block_, head, col - 1);
  return {block_ + textStart(head) + from * unitSize(head), endOf(block_, head, col) - from, bool(head & Wide)};
}

int RowTexts::count() const { return int(headOf(block_) & CountMask); }

QString RowTexts::cell(int col) const {
  const Text text = stored(col);
  if (!text.wide) return QString::fromLatin1(text.data, text.size);
  QString wide(text.size, Qt::Uninitialized);
  std::memcpy(wide.data(), text.data, size_t(text.size) * 2);
  return wide;
}

QAnyStringView RowTexts::view(int col) const {
  const Text text = stored(col);
  if (!text.wide) return QLatin1StringView(text.data, text.size);
  // A wide row's texts start at an even offset of the block, so their units are aligned.
  return QStringView(reinterpret_cast<const char16_t*>(text.data), text.size);
}

void RowTexts::setCell(int col, QStringView text) {
  build(qMax(count(), col + 1), [&](int c) { return c == col ? Text(text) : stored(c); });
}

void RowTexts::truncate(int cols) {
  if (count() > cols) build(cols, [this](int c) { return stored(c); });
}

}  // namespace vorn

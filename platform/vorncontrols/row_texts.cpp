#include "row_texts.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "text_arena.h"

namespace vorn {
namespace {

// The block's head: a byte of flags, the cell count in 8 or 16 bits, then, for a row of more
// empty cells than the ends they would take, a bit a cell saying which hold text; then the end
// of every cell (or of every cell with text) in 8, 16 or 32 bits as the texts' length needs. The
// texts start at an even offset when UTF-16. A report's further row (a mark and one line of
// particulars among eleven columns) thus takes five bytes beside its characters, not nine.
constexpr std::uint8_t Wide = 1;        // the texts in UTF-16, else Latin-1
constexpr std::uint8_t Arena = 2;       // the block belongs to an arena, not to the row
constexpr std::uint8_t Ends16 = 4;      // ends of 16 bits
constexpr std::uint8_t Ends32 = 8;      // ends of 32 bits
constexpr std::uint8_t Count16 = 16;    // the count in 16 bits
constexpr std::uint8_t Sparse = 32;     // a bit a cell, and ends only for the cells with text
constexpr int MostCells = 0xFFFF;

struct Head {
  std::uint8_t flags = 0;
  int count = 0;
};

qsizetype countSize(std::uint8_t flags) { return flags & Count16 ? 2 : 1; }
qsizetype bitsSize(const Head& head) { return head.flags & Sparse ? (head.count + 7) / 8 : 0; }
qsizetype endSize(std::uint8_t flags) { return flags & Ends32 ? 4 : flags & Ends16 ? 2 : 1; }
qsizetype unitSize(std::uint8_t flags) { return flags & Wide ? 2 : 1; }
qsizetype endsStart(const Head& head) { return 1 + countSize(head.flags) + bitsSize(head); }

Head headOf(const char* block) {
  Head head;
  if (!block) return head;
  head.flags = std::uint8_t(block[0]);
  if (head.flags & Count16) {
    std::uint16_t count = 0;
    std::memcpy(&count, block + 1, sizeof count);
    head.count = count;
  } else {
    head.count = std::uint8_t(block[1]);
  }
  return head;
}

// The cells that have an end of their own: every cell, or in a sparse row those with text.
int endCount(const char* block, const Head& head) {
  if (!(head.flags & Sparse)) return head.count;
  int count = 0;
  const char* bits = block + 1 + countSize(head.flags);
  for (qsizetype i = 0; i < bitsSize(head); ++i) count += std::popcount(std::uint8_t(bits[i]));
  return count;
}

qsizetype textStart(const char* block, const Head& head) {
  const qsizetype start = endsStart(head) + endSize(head.flags) * endCount(block, head);
  return head.flags & Wide ? (start + 1) & ~qsizetype(1) : start;
}

// The end of the k-th stored end, in characters from the start of the texts.
qsizetype endAt(const char* block, const Head& head, int k) {
  const char* at = block + endsStart(head) + endSize(head.flags) * k;
  if (head.flags & Ends32) {
    std::uint32_t end = 0;
    std::memcpy(&end, at, sizeof end);
    return end;
  }
  if (head.flags & Ends16) {
    std::uint16_t end = 0;
    std::memcpy(&end, at, sizeof end);
    return end;
  }
  return std::uint8_t(*at);
}

void writeEnd(char* block, const Head& head, int k, qsizetype end) {
  char* at = block + endsStart(head) + endSize(head.flags) * k;
  if (head.flags & Ends32) {
    const auto value = std::uint32_t(end);
    std::memcpy(at, &value, sizeof value);
  } else if (head.flags & Ends16) {
    const auto value = std::uint16_t(end);
    std::memcpy(at, &value, sizeof value);
  } else {
    *at = char(std::uint8_t(end));
  }
}

// Where the cell's characters lie, from and to, in characters from the start of the texts.
std::pair<qsizetype, qsizetype> spanOf(const char* block, const Head& head, int col) {
  if (!(head.flags & Sparse)) return {col == 0 ? 0 : endAt(block, head, col - 1), endAt(block, head, col)};
  const char* bits = block + 1 + countSize(head.flags);
  if (!(std::uint8_t(bits[col / 8]) & (1u << (col % 8)))) return {0, 0};
  int k = 0;  // the cells with text before this one
  for (int i = 0; i < col / 8; ++i) k += std::popcount(std::uint8_t(bits[i]));
  k += std::popcount(unsigned(std::uint8_t(bits[col / 8]) & ((1u << (col % 8)) - 1)));
  return {k == 0 ? 0 : endAt(block, head, k - 1), endAt(block, head, k)};
}

qsizetype blockSize(const char* block) {
  const Head head = headOf(block);
  return textStart(block, head) + endAt(block, head, endCount(block, head) - 1) * unitSize(head.flags);
}

char* allocate(qsizetype size, TextArena* arena) {
  if (arena) return arena->take(std::size_t(size));
  auto* block = static_cast<char*>(std::malloc(size_t(size)));
  if (!block) throw std::bad_alloc();
  return block;
}

// A copy owned by the row, wherever the block came from.
char* copyOf(const char* block) {
  if (!block) return nullptr;
  const qsizetype size = blockSize(block);
  char* copy = allocate(size, nullptr);
  std::memcpy(copy, block, size_t(size));
  copy[0] = char(std::uint8_t(copy[0]) & ~Arena);
  return copy;
}

}  // namespace

char16_t RowTexts::Text::unit(qsizetype i) const {
  if (!wide) return char16_t(static_cast<unsigned char>(data[i]));
  char16_t value = 0;
  std::memcpy(&value, data + 2 * i, sizeof value);
  return value;
}

RowTexts::RowTexts(const QList<QStringView>& cells, int cols, TextArena* arena) {
  build(int(qMin(qsizetype(cols), cells.size())), [&cells](int c) { return Text(cells[c]); }, arena);
}

RowTexts::RowTexts(const RowTexts& other) : block_(copyOf(other.block_)) {}

RowTexts& RowTexts::operator=(const RowTexts& other) {
  if (this != &other) {
    char* copy = copyOf(other.block_);
    release();
    block_ = copy;
  }
  return *this;
}

RowTexts& RowTexts::operator=(RowTexts&& other) noexcept {
  std::swap(block_, other.block_);
  return *this;
}

RowTexts::~RowTexts() { release(); }

void RowTexts::release() {
  if (block_ && !inArena()) std::free(block_);
  block_ = nullptr;
}

bool RowTexts::inArena() const { return headOf(block_).flags & Arena; }

template <typename CellAt>
void RowTexts::build(int cols, CellAt cellAt, TextArena* arena) {
  cols = qMin(cols, MostCells);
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
    Head head;
    head.count = cols;
    const std::uint8_t ends = units > 0xFFFF ? Ends32 : units > 0xFF ? Ends16 : 0;
    int filled = 0;
    for (int c = 0; c < cols; ++c) filled += cellAt(c).size > 0;
    const bool sparse = (cols + 7) / 8 + filled * endSize(ends) < cols * endSize(ends);
    head.flags = std::uint8_t((latin1 ? 0 : Wide) | (arena ? Arena : 0) | ends | (cols > 0xFF ? Count16 : 0) |
                              (sparse ? Sparse : 0));
    const qsizetype endsAt = endsStart(head);
    qsizetype start = endsAt + endSize(ends) * (sparse ? filled : cols);
    if (!latin1) start = (start + 1) & ~qsizetype(1);
    block = allocate(start + units * unitSize(head.flags), arena);
    std::memset(block, 0, size_t(start));
    block[0] = char(head.flags);
    if (head.flags & Count16) {
      const auto count = std::uint16_t(cols);
      std::memcpy(block + 1, &count, sizeof count);
    } else {
      block[1] = char(std::uint8_t(cols));
    }
    qsizetype at = 0;
    int k = 0;
    for (int c = 0; c < cols; ++c) {
      const Text text = cellAt(c);
      if (sparse && text.size == 0) continue;
      if (sparse) block[1 + countSize(head.flags) + c / 8] |= char(1u << (c % 8));
      char* out = block + start + at * unitSize(head.flags);
      if (latin1 == !text.wide) {
        // An empty cell may have no characters to point at: memcpy takes no null pointer.
        if (text.size > 0) std::memcpy(out, text.data, size_t(text.size * unitSize(head.flags)));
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
      writeEnd(block, head, k++, at);
    }
  }
  release();
  block_ = block;
}

RowTexts::Text RowTexts::stored(int col) const {
  const Head head = headOf(block_);
  if (col < 0 || col >= head.count) return {};
  const auto [from, to] = spanOf(block_, head, col);
  return {block_ + textStart(block_, head) + from * unitSize(head.flags), to - from, bool(head.flags & Wide)};
}

int RowTexts::count() const { return headOf(block_).count; }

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
  // A wide row's texts start at an even offset of a block at an even address, so their units
  // are aligned.
  return QStringView(reinterpret_cast<const char16_t*>(text.data), text.size);
}

// A changed row's block is its own: the arena's stays where it is until the arena goes.
void RowTexts::setCell(int col, QStringView text) {
  build(qMax(count(), col + 1), [&](int c) { return c == col ? Text(text) : stored(c); }, nullptr);
}

void RowTexts::truncate(int cols) {
  if (count() > cols) build(cols, [this](int c) { return stored(c); }, nullptr);
}

}  // namespace vorn

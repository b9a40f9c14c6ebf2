#pragma once
// Room for the texts of rows laid in bulk: blocks handed out one after another from chunks of
// 64 KB, none freed alone, all at once when the rows that use them are gone. A report of
// millions of rows then pays no allocator's head and rounding per row (some 12 bytes a row, a
// sixth of a year's cash ledger).
#include <cstddef>
#include <vector>

namespace vorn {

class TextArena {
public:
  TextArena() = default;
  ~TextArena() { clear(); }
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;

  // A block of at least `size` bytes at an even address; throws std::bad_alloc.
  char* take(std::size_t size);
  // Every block handed out goes.
  void clear();

private:
  std::vector<char*> chunks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace vorn

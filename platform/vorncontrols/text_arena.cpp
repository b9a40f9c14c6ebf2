#include "text_arena.h"

#include <cstdlib>
#include <new>

namespace vorn {
namespace {
constexpr std::size_t ChunkSize = 64 * 1024;

char* allocate(std::size_t size) {
  auto* chunk = static_cast<char*>(std::malloc(size));
  if (!chunk) throw std::bad_alloc();
  return chunk;
}
}  // namespace

char* TextArena::take(std::size_t size) {
  size = (size + 1) & ~std::size_t(1);  // even, so UTF-16 texts stay aligned
  if (size > ChunkSize / 4) {
    // A long text gets a chunk of its own; the one being filled goes on.
    chunks_.push_back(allocate(size));
    return chunks_.back();
  }
  if (size > left_) {
    chunks_.push_back(allocate(ChunkSize));
    next_ = chunks_.back();
    left_ = ChunkSize;
  }
  char* block = next_;
  next_ += size;
  left_ -= size;
  return block;
}

void TextArena::clear() {
  for (char* chunk : chunks_) std::free(chunk);
  chunks_.clear();
  next_ = nullptr;
  left_ = 0;
}

}  // namespace vorn

#include "freed_memory.h"

#include <cstddef>  // names the C library (__GLIBC__)
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace db {

void keepFreedMemory() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
}

void giveBackFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace db

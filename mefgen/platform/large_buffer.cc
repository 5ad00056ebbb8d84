// Room for a large text (see large_buffer.h).
#include "mefgen/platform/large_buffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace mefgen {

namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

}  // namespace

void ReserveLargeText(std::string& text, size_t bytes) {
  if (bytes < kLargePage) {
    text.reserve(bytes);
    return;
  }
  // The extra page's worth leaves room for the large pages' alignment.
  if (text.capacity() >= bytes + kLargePage) return;
  text.reserve(bytes + kLargePage);
  const uintptr_t start = reinterpret_cast<uintptr_t>(text.data());
  const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = (start + text.capacity()) & ~(kLargePage - 1);
  // Only a hint: without it the pages are the usual small ones.
  if (end > first) (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace mefgen

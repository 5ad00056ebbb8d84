// Setting up the run's heap (see heap_setup.h).
#include "mefgen/platform/heap_setup.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace mefgen {

namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
// The heap grows by this much at once: address room only, whose pages are
// used as they are touched.
constexpr int kGrowth = 32 << 20;

}  // namespace

void PrepareHeapForRun() {
  // Every thread allocates from the one heap: what one thread frees the
  // other uses again, and there is one heap to set up.
  mallopt(M_ARENA_MAX, 1);
  // Freed memory is kept, large blocks included, rather than given back.
  mallopt(M_TRIM_THRESHOLD, 4 * kGrowth);
  mallopt(M_MMAP_THRESHOLD, kGrowth);
  mallopt(M_TOP_PAD, kGrowth);

  // A block that makes the heap grow, by kGrowth past it; the whole 2 MB
  // pages from there to the heap's end are asked for as large pages.
  void* probe = std::malloc(1 << 20);
  if (probe == nullptr) return;
  const uintptr_t start = reinterpret_cast<uintptr_t>(probe);
  const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t last = end & ~(kLargePage - 1);
  // A heap that could not grow in place took its block elsewhere: it is
  // left as it is.
  if (start < end && first < last) {
    (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
  std::free(probe);
}

}  // namespace mefgen

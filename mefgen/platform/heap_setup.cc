// Setting up the run's heap (see heap_setup.h).
#include "mefgen/platform/heap_setup.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "mefgen/platform/large_buffer.h"

namespace mefgen {

namespace {

// The heap grows by this much at once: address room only, whose pages are
// used as they are touched.
constexpr int kHeapGrowth = 32 << 20;

}  // namespace

PreparedHeap::PreparedHeap() {
  // Every thread allocates from the one heap: what one thread frees the
  // other uses again, and there is one heap to set up.
  mallopt(M_ARENA_MAX, 1);
  // Freed memory is kept, large blocks included, rather than given back.
  mallopt(M_TRIM_THRESHOLD, 4 * kHeapGrowth);
  mallopt(M_MMAP_THRESHOLD, kHeapGrowth);
  mallopt(M_TOP_PAD, kHeapGrowth);

  // A block that makes the heap grow, by kHeapGrowth past it. Growing wrote
  // only the block's header and the heap's end mark just past the block; a
  // 2 MB page with a small page in use can no longer be a large one, so the
  // large pages are asked for from past that mark to the heap's end.
  constexpr size_t kProbe = 1 << 20;
  void* probe = std::malloc(kProbe);
  if (probe == nullptr) return;
  const uintptr_t start = reinterpret_cast<uintptr_t>(probe);
  const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t first = (start + kProbe + 4096 + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
  const uintptr_t last = end & ~(kLargePageBytes - 1);
  std::free(probe);
  // A heap that could not grow in place took the block elsewhere: it is
  // left as it is.
  if (start >= end || first >= last) return;
  (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  // The room from the freed block up to the first large page is taken, so
  // that the next blocks begin there. Its pages are never touched.
  below_large_pages_ = std::malloc(first - start - 64);
}

PreparedHeap::~PreparedHeap() { std::free(below_large_pages_); }

}  // namespace mefgen

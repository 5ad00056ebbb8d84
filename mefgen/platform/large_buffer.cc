// Room for large texts (see large_buffer.h).
#include "mefgen/platform/large_buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace mefgen {

namespace {

size_t WholeLargePages(size_t bytes) {
  return (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
}

}  // namespace

void* AllocateLargeRoom(size_t bytes) {
  if (bytes < kLargePageBytes) return ::operator new(bytes);
  const size_t size = WholeLargePages(bytes);
  if (size < bytes) throw std::bad_alloc();
  // One page more is mapped than is kept, so that an aligned start lies
  // within; what lies before and after it is unmapped again.
  void* mapped = ::mmap(nullptr, size + kLargePageBytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kLargePageBytes - 1) & ~uintptr_t{kLargePageBytes - 1};
  if (aligned > start) ::munmap(mapped, aligned - start);
  const size_t after = start + size + kLargePageBytes - (aligned + size);
  if (after > 0) ::munmap(reinterpret_cast<void*>(aligned + size), after);
  // Only a hint: without it the pages are the usual small ones.
  (void)::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeLargeRoom(void* room, size_t bytes) {
  if (room == nullptr) return;
  if (bytes < kLargePageBytes) {
    ::operator delete(room);
    return;
  }
  ::munmap(room, WholeLargePages(bytes));
}

}  // namespace mefgen

// Room for large texts that are filled front to back. Here the first touch
// of each fresh 4 KB page traps to the host and costs far more than filling
// it, so room of 2 MB and more is mapped on its own, aligned to 2 MB, and
// asked for in 2 MB pages where the system gives them.
#ifndef MEFGEN_PLATFORM_LARGE_BUFFER_H_
#define MEFGEN_PLATFORM_LARGE_BUFFER_H_

#include <cstddef>
#include <string>

namespace mefgen {

// The size of a large page, where the system gives them.
constexpr size_t kLargePageBytes = size_t{2} << 20;

// Room of `bytes` bytes: below 2 MB from the heap, from 2 MB on a mapping of
// whole 2 MB pages. Throws std::bad_alloc when there is none.
void* AllocateLargeRoom(size_t bytes);
// Gives back room from AllocateLargeRoom of the same size.
void FreeLargeRoom(void* room, size_t bytes);

// An allocator for containers that may grow large.
template <typename T>
struct LargeRoomAllocator {
  using value_type = T;
  LargeRoomAllocator() = default;
  template <typename U>
  LargeRoomAllocator(const LargeRoomAllocator<U>&) {}
  T* allocate(size_t count) { return static_cast<T*>(AllocateLargeRoom(count * sizeof(T))); }
  void deallocate(T* room, size_t count) { FreeLargeRoom(room, count * sizeof(T)); }
  template <typename U>
  bool operator==(const LargeRoomAllocator<U>&) const {
    return true;
  }
};

// A text that may grow large.
using LargeText = std::basic_string<char, std::char_traits<char>, LargeRoomAllocator<char>>;

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_LARGE_BUFFER_H_

// The prepared heap: blocks of every size, from either thread, are there to
// use, and memory one thread frees serves the other.
#include "mefgen/platform/heap_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace mefgen {
namespace {

// Allocates blocks from one byte to past the heap's growth step, fills each
// and checks that no block overwrote another.
void AllocateFillAndCheck() {
  std::vector<std::pair<unsigned char*, size_t>> blocks;
  for (size_t size = 1; size <= (size_t{40} << 20); size = size * 3 + 1) {
    auto* block = static_cast<unsigned char*>(std::malloc(size));
    ASSERT_NE(nullptr, block) << size;
    std::memset(block, static_cast<int>(size & 0xff), size);
    blocks.emplace_back(block, size);
  }
  for (const auto& [block, size] : blocks) {
    EXPECT_EQ(static_cast<unsigned char>(size & 0xff), block[0]) << size;
    EXPECT_EQ(static_cast<unsigned char>(size & 0xff), block[size - 1]) << size;
    std::free(block);
  }
}

TEST(PreparedHeap, BlocksOfEverySizeServeBothThreads) {
  PreparedHeap heap;
  AllocateFillAndCheck();
  std::thread other(AllocateFillAndCheck);
  other.join();
  // Blocks allocated on one thread and freed on the other.
  std::vector<void*> handed_over;
  std::thread allocating([&handed_over] {
    for (int k = 0; k < 1000; ++k) handed_over.push_back(std::malloc(64 + k));
  });
  allocating.join();
  for (void* block : handed_over) std::free(block);
  AllocateFillAndCheck();
}

}  // namespace
}  // namespace mefgen

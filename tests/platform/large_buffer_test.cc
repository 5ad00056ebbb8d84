// Room for large texts: at least the room asked for, whatever the size, the
// characters already there kept as the text grows, and large room aligned
// to whole 2 MB pages.
#include "mefgen/platform/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/case_names.h"

namespace mefgen {
namespace {

struct RoomCase {
  const char* name;
  size_t bytes;
};

class LargeRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(LargeRoom, HoldsWhatWasAskedForAndKeepsTheText) {
  LargeText text = "HEADER LINE";
  text.reserve(GetParam().bytes);
  EXPECT_GE(text.capacity(), GetParam().bytes);
  EXPECT_EQ("HEADER LINE", text);
  // The room is used as any string's.
  text.append(GetParam().bytes, '7');
  EXPECT_EQ("HEADER LINE", text.substr(0, 11));
  EXPECT_EQ(LargeText(GetParam().bytes, '7'), text.substr(11));
}

TEST_P(LargeRoom, LargeRoomStartsOnALargePage) {
  void* room = AllocateLargeRoom(GetParam().bytes);
  ASSERT_NE(nullptr, room);
  if (GetParam().bytes >= kLargePageBytes) {
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(room) % kLargePageBytes);
  }
  // Every byte asked for can be written and read back.
  auto* bytes = static_cast<unsigned char*>(room);
  for (size_t k = 0; k < GetParam().bytes; k += 4093) bytes[k] = static_cast<unsigned char>(k);
  for (size_t k = 0; k < GetParam().bytes; k += 4093) {
    ASSERT_EQ(static_cast<unsigned char>(k), bytes[k]) << k;
  }
  FreeLargeRoom(room, GetParam().bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, LargeRoom, ::testing::Values(
    RoomCase{"nothing",             0},
    RoomCase{"a_small_file",        100},
    RoomCase{"just_under_2mb",      kLargePageBytes - 1},
    RoomCase{"exactly_2mb",         kLargePageBytes},
    RoomCase{"a_large_file",        size_t{3} << 20},
    RoomCase{"several_large_pages", size_t{9} << 20}),
    testing::NameFromCase());
// clang-format on

TEST(LargeText, KeepsItsTextAsItGrowsPastALargePage) {
  LargeText text;
  std::string expected;
  for (int k = 0; text.size() < 3 * kLargePageBytes; ++k) {
    const std::string piece = "line " + std::to_string(k) + "\r\n";
    text.append(piece);
    expected.append(piece);
  }
  EXPECT_EQ(expected, std::string_view(text));
}

}  // namespace
}  // namespace mefgen

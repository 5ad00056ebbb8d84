// Room for a large text: at least the room asked for, whatever the size, and
// the characters already there untouched.
#include "mefgen/platform/large_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace mefgen {
namespace {

struct RoomCase {
  const char* name;
  size_t bytes;
};

class LargeText : public ::testing::TestWithParam<RoomCase> {};

TEST_P(LargeText, HoldsWhatWasAskedForAndKeepsTheText) {
  std::string text = "HEADER LINE";
  ReserveLargeText(text, GetParam().bytes);
  EXPECT_GE(text.capacity(), GetParam().bytes);
  EXPECT_EQ("HEADER LINE", text);
  // The room is used as any string's.
  text.append(GetParam().bytes, '7');
  EXPECT_EQ("HEADER LINE", text.substr(0, 11));
  EXPECT_EQ(std::string(GetParam().bytes, '7'), text.substr(11));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, LargeText, ::testing::Values(
    RoomCase{"nothing",             0},
    RoomCase{"a_small_file",        100},
    RoomCase{"just_under_2mb",      (size_t{2} << 20) - 1},
    RoomCase{"a_large_file",        size_t{3} << 20},
    RoomCase{"several_large_pages", size_t{9} << 20}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace mefgen

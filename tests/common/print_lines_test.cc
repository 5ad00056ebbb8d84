// The store of print-data lines: lines read back as stored across the
// store's blocks, lines replaced, the store cut, characters overwritten in
// place, and a generation that changes with every change.
#include "mefgen/common/print_lines.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mefgen {
namespace {

std::string Text(long i) { return "LINE " + std::string(i % 7, '*') + std::to_string(i); }

// More lines than one block holds.
constexpr long kManyLines = 10000;

PrintLines Many() {
  PrintLines lines;
  for (long i = 0; i < kManyLines; ++i) lines.Store(i, Text(i));
  return lines;
}

TEST(PrintLines, ReadsBackEveryLineAsStored) {
  PrintLines lines = Many();
  ASSERT_EQ(kManyLines, lines.size());
  for (long i = 0; i < kManyLines; ++i) ASSERT_EQ(Text(i), lines.Line(i)) << i;
  EXPECT_EQ("", lines.Line(-1));
  EXPECT_EQ("", lines.Line(kManyLines));  // past the stored lines
}

TEST(PrintLines, StoringPastTheEndLeavesEmptyLines) {
  PrintLines lines;
  lines.Store(3, "D");
  EXPECT_EQ(4, lines.size());
  EXPECT_EQ("", lines.Line(0));
  EXPECT_EQ("", lines.Line(2));
  EXPECT_EQ("D", lines.Line(3));
  lines.Store(-1, "ignored");
  EXPECT_EQ(4, lines.size());
}

// A dropped header line is replaced by the next line read; any line may be
// replaced by a longer or shorter one.
TEST(PrintLines, ReplacingALineKeepsTheOthers) {
  const std::set<long> replaced = {0, 4095, 4096, 5000, kManyLines - 1};
  auto replacement = [](long i) { return "R" + std::string(static_cast<size_t>(i % 3) * 40, '#'); };
  PrintLines lines = Many();
  for (long i : replaced) lines.Store(i, replacement(i));
  ASSERT_EQ(kManyLines, lines.size());
  for (long i = 0; i < kManyLines; ++i) {
    ASSERT_EQ(replaced.count(i) ? replacement(i) : Text(i), lines.Line(i)) << i;
  }
}

TEST(PrintLines, TruncateKeepsTheLinesBelowTheCount) {
  for (long count : {0L, 1L, 4095L, 4096L, 4097L, 8192L}) {
    SCOPED_TRACE(count);
    PrintLines lines = Many();
    lines.Truncate(count);
    ASSERT_EQ(count, lines.size());
    if (count > 0) {
      EXPECT_EQ(Text(count - 1), lines.Line(count - 1));
    }
    EXPECT_EQ("", lines.Line(count));
    lines.Store(count, "AFTER");
    EXPECT_EQ("AFTER", lines.Line(count));
    EXPECT_EQ(count + 1, lines.size());
  }
  PrintLines lines = Many();
  lines.Truncate(kManyLines + 5);  // nothing to cut
  lines.Truncate(-1);
  EXPECT_EQ(kManyLines, lines.size());
}

TEST(PrintLines, OverwriteChangesOnlyCharactersThatExist) {
  PrintLines lines;
  lines.Store(0, "ABCDEFGH");
  lines.Store(1, "NEXT");
  lines.Overwrite(0, 7, "xyz");
  EXPECT_EQ("ABCDEFxy", lines.Line(0));
  EXPECT_EQ("NEXT", lines.Line(1));
  lines.Overwrite(0, 0, "zz");  // before position 1: nothing
  lines.Overwrite(5, 1, "zz");  // no such line
  EXPECT_EQ("ABCDEFxy", lines.Line(0));
  EXPECT_EQ(2, lines.size());
}

TEST(PrintLines, EveryChangeMovesTheGeneration) {
  PrintLines lines;
  unsigned seen = lines.generation();
  auto changed = [&] {
    bool moved = lines.generation() != seen;
    seen = lines.generation();
    return moved;
  };
  lines.Store(0, "A");
  EXPECT_TRUE(changed());
  lines.Overwrite(0, 1, "B");
  EXPECT_TRUE(changed());
  lines.Store(1, "C");
  lines.Truncate(1);
  EXPECT_TRUE(changed());
  lines.Clear();
  EXPECT_TRUE(changed());
  EXPECT_EQ(0, lines.size());
}

}  // namespace
}  // namespace mefgen

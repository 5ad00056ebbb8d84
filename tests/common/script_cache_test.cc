// The cache of scripts read in a run: what it gives back, and which scripts
// it lets go when it is full.
#include "mefgen/common/script_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/script_text_of.h"

namespace mefgen {
namespace {

std::vector<std::string> Lines(const ScriptText& text) {
  std::vector<std::string> lines;
  for (long i = 0; i < text.lineCount(); ++i) lines.emplace_back(text.Line(i));
  return lines;
}

TEST(ScriptCache, GivesBackTheLinesAsKept) {
  ScriptCache cache;
  const std::vector<std::string> script = {"&cDoc", "", "AAmt ", "12", "&eDoc", "&f"};
  cache.Keep("FRM1116", ScriptTextOf(script));
  SharedScriptText kept = cache.Find("FRM1116");
  ASSERT_NE(nullptr, kept);
  EXPECT_EQ(script, Lines(*kept));
  EXPECT_EQ("", kept->Line(6));  // past the kept lines
  EXPECT_EQ(nullptr, cache.Find("FRM1117"));
  EXPECT_EQ(nullptr, cache.Find("frm1116"));  // names are compared exactly
}

TEST(ScriptCache, KeepingANameAgainReplacesIt) {
  ScriptCache cache;
  cache.Keep("SCHA", ScriptTextOf({"&cOld", "&f"}));
  cache.Keep("SCHA", ScriptTextOf({"&cNew", "&eNew", "&f"}));
  EXPECT_EQ(1u, cache.size());
  EXPECT_EQ((std::vector<std::string>{"&cNew", "&eNew", "&f"}), Lines(*cache.Find("SCHA")));
}

// Scripts of 1,000 characters in a cache with room for about three.
class FullCache : public ::testing::Test {
 protected:
  static SharedScriptText Script(char fill) {
    return ScriptTextOf({std::string(1000, fill), "&f"});
  }
  ScriptCache cache_{3500};
};

TEST_F(FullCache, LetsTheScriptUnusedLongestGo) {
  cache_.Keep("A", Script('a'));
  cache_.Keep("B", Script('b'));
  cache_.Keep("C", Script('c'));
  ASSERT_NE(nullptr, cache_.Find("A"));  // A is now used more recently than B
  cache_.Keep("D", Script('d'));
  EXPECT_EQ(nullptr, cache_.Find("B"));
  EXPECT_NE(nullptr, cache_.Find("A"));
  EXPECT_NE(nullptr, cache_.Find("C"));
  EXPECT_NE(nullptr, cache_.Find("D"));
  EXPECT_LE(cache_.bytes(), cache_.budget());
}

TEST_F(FullCache, KeepsNoScriptLargerThanItsRoom) {
  cache_.Keep("A", Script('a'));
  cache_.Keep("HUGE", ScriptTextOf({std::string(5000, 'h'), "&f"}));
  EXPECT_EQ(nullptr, cache_.Find("HUGE"));
  EXPECT_NE(nullptr, cache_.Find("A"));  // nothing was let go for it
}

TEST(ScriptCache, WithoutRoomKeepsNothing) {
  ScriptCache cache(0);
  cache.Keep("A", ScriptTextOf({"&f"}));
  EXPECT_EQ(nullptr, cache.Find("A"));
  EXPECT_EQ(0u, cache.bytes());
}

}  // namespace
}  // namespace mefgen

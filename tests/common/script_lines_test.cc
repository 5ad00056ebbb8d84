// Loading scripts over the lines in place: a script loaded again from the
// cache must read exactly as it did, whatever another script, a rename or a
// set line wrote in between, and the lines past its end must keep or lose
// what they held as the load asks.
#include "mefgen/common/script_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mefgen/common/script_cache.h"
#include "tests/common/script_text_of.h"
#include "tests/support/case_names.h"

namespace mefgen {
namespace {

using PastEnd = ScriptLines::PastEnd;

// The first `count` lines in place.
std::vector<std::string> Lines(const ScriptLines& script, long count) {
  std::vector<std::string> lines;
  for (long i = 0; i < count; ++i) lines.emplace_back(script.Line(i));
  return lines;
}

const std::vector<std::string> kHome = {"&cHome", "AAmt", "10", "BAmt", "20", "&eHome", "&f"};
const std::vector<std::string> kStatement = {"&cStmt", "CAmt", "30", "&f"};

class ScriptLinesLoad : public ::testing::Test {
 protected:
  SharedScriptText home_ = ScriptTextOf(kHome);
  SharedScriptText statement_ = ScriptTextOf(kStatement);
  ScriptLines script_;
};

TEST_F(ScriptLinesLoad, AScriptLoadedAgainReadsAsItDidAfterAnotherWasLoadedOverIt) {
  script_.Load(home_);
  EXPECT_EQ(10, script_.Number(2));
  script_.Load(statement_);
  EXPECT_EQ(30, script_.Number(2));
  // Past the statement's end the home script's lines stay.
  EXPECT_EQ((std::vector<std::string>{"&cStmt", "CAmt", "30", "&f", "20", "&eHome", "&f"}),
            Lines(script_, 7));
  script_.Load(home_);
  EXPECT_EQ(kHome, Lines(script_, 7));
  EXPECT_EQ(10, script_.Number(2));
}

TEST_F(ScriptLinesLoad, ARenamedOrSetLineIsPutBack) {
  script_.Load(home_);
  script_.Rewrite(3, "RenamedAmt");
  // A rename may be made from the line itself.
  script_.Rewrite(3, script_.Line(3).substr(2));
  EXPECT_EQ("namedAmt", script_.Line(3));
  script_.Set(4, "99");
  EXPECT_EQ(99, script_.Number(4));
  script_.Load(home_);
  EXPECT_EQ(kHome, Lines(script_, 7));
  EXPECT_EQ(20, script_.Number(4));
}

TEST_F(ScriptLinesLoad, EmptiedLinesArePutBack) {
  script_.Load(home_);
  script_.Clear();
  script_.Load(home_);
  EXPECT_EQ(kHome, Lines(script_, 7));
}

TEST_F(ScriptLinesLoad, AFileReadAgainIsPutInPlaceWhole) {
  script_.Load(home_);
  // The file changed and was read again: its new lines count.
  const std::vector<std::string> changed = {"&cHome", "AAmt", "11", "BAmt", "20", "&eHome", "&f"};
  script_.Load(ScriptTextOf(changed));
  EXPECT_EQ(changed, Lines(script_, 7));
}

TEST_F(ScriptLinesLoad, LinesPastTheEndAreEmptiedWhenAsked) {
  script_.Load(home_);
  script_.Load(statement_, PastEnd::kEmpty);
  EXPECT_EQ((std::vector<std::string>{"&cStmt", "CAmt", "30", "&f", "", "", ""}),
            Lines(script_, 7));
  EXPECT_EQ(0, script_.Number(4));
  script_.Load(home_, PastEnd::kEmpty);
  EXPECT_EQ(kHome, Lines(script_, 7));
}

// Whatever was shown past a new script's end since the lines were last
// emptied (a longer script, a set line, a rename) is emptied.
TEST_F(ScriptLinesLoad, EveryLineShownPastTheEndIsEmptiedWhenAsked) {
  script_.Load(home_, PastEnd::kEmpty);
  script_.Set(40, "7");
  script_.Load(ScriptTextOf({"&cL", "1", "2", "3", "4", "5", "6", "7", "8", "&f"}));
  script_.Rewrite(kMaxHss, "LastAmt");
  script_.Load(statement_, PastEnd::kEmpty);
  std::vector<std::string> expected = kStatement;
  expected.resize(kMaxHss + 1);
  EXPECT_EQ(expected, Lines(script_, kMaxHss + 1));
  script_.Load(ScriptTextOf({"&cX", "&f"}), PastEnd::kEmpty);
  expected = {"&cX", "&f"};
  expected.resize(kMaxHss + 1);
  EXPECT_EQ(expected, Lines(script_, kMaxHss + 1));
}

TEST_F(ScriptLinesLoad, LinesPastTheEndOutliveTheirTextElsewhere) {
  // No one but the loaded lines holds these texts any more (the cache let
  // them go): the lines past each end still read as they were put.
  script_.Load(ScriptTextOf(kHome));
  script_.Load(ScriptTextOf(kStatement));
  script_.Load(ScriptTextOf({"&cX", "&f"}));
  EXPECT_EQ((std::vector<std::string>{"&cX", "&f", "30", "&f", "20", "&eHome", "&f"}),
            Lines(script_, 7));
  script_.Load(ScriptTextOf({"&cY", "A", "B", "C", "&f"}));
  EXPECT_EQ((std::vector<std::string>{"&cY", "A", "B", "C", "&f", "&eHome", "&f"}),
            Lines(script_, 7));
}

TEST_F(ScriptLinesLoad, ManyScriptsBetweenTwoLoadsOfOne) {
  script_.Load(home_);
  for (int k = 0; k < 10; ++k) {
    script_.Load(ScriptTextOf({"&cS" + std::to_string(k), "&f"}));
  }
  script_.Load(home_);
  EXPECT_EQ(kHome, Lines(script_, 7));
}

// What happens between two loads of the home script that empty the lines
// past its end (the document's script, put back after each include).
struct BetweenLoads {
  const char* name;
  void (*change)(ScriptLines& script, const SharedScriptText& home);
};

class HomeLoadedAgain : public ::testing::TestWithParam<BetweenLoads> {};

TEST_P(HomeLoadedAgain, ReadsAsItWasReadWithNothingPastItsEnd) {
  const SharedScriptText home = ScriptTextOf(kHome);
  ScriptLines script;
  script.Load(home, PastEnd::kEmpty);
  GetParam().change(script, home);
  script.Load(home, PastEnd::kEmpty);
  std::vector<std::string> expected = kHome;
  expected.resize(30);
  EXPECT_EQ(expected, Lines(script, 30));
  EXPECT_EQ(10, script.Number(2));
  EXPECT_EQ(0, script.Number(20));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Changes, HomeLoadedAgain, ::testing::Values(
    BetweenLoads{"nothing", [](ScriptLines&, const SharedScriptText&) {}},
    BetweenLoads{"a shorter script over it",
                 [](ScriptLines& s, const SharedScriptText&) { s.Load(ScriptTextOf(kStatement)); }},
    BetweenLoads{"a longer script over it", [](ScriptLines& s, const SharedScriptText&) {
                   s.Load(ScriptTextOf({"&cL", "1", "2", "3", "4", "5", "6", "7", "8", "&f"}));
                 }},
    BetweenLoads{"a line renamed", [](ScriptLines& s, const SharedScriptText&) { s.Rewrite(2, "99"); }},
    BetweenLoads{"a line set past its end", [](ScriptLines& s, const SharedScriptText&) { s.Set(20, "7"); }},
    BetweenLoads{"every line emptied", [](ScriptLines& s, const SharedScriptText&) { s.Clear(); }},
    BetweenLoads{"a longer script, then home kept over it",
                 [](ScriptLines& s, const SharedScriptText& home) {
                   s.Load(ScriptTextOf({"&cL", "1", "2", "3", "4", "5", "6", "7", "8", "&f"}));
                   s.Load(home);
                 }},
    BetweenLoads{"a set line past its end, then another script emptying", [](ScriptLines& s, const SharedScriptText&) {
                   s.Set(20, "7");
                   s.Load(ScriptTextOf(kStatement), PastEnd::kEmpty);
                   s.Set(25, "8");
                 }}),
    testing::NameFromCase());
// clang-format on

}  // namespace
}  // namespace mefgen

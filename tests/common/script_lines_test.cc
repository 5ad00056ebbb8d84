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

}  // namespace
}  // namespace mefgen

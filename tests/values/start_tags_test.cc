// Start tags and group probes on their own: where they leave LinePos,
// SpecPos, BooleanLine and the current value, which the interpreter goes on
// from.
#include "mefgen/values/start_tags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/print_data_lines.h"
#include "tests/support/run_scene.h"

namespace mefgen::testing {
namespace {

class StartTagTest : public ::testing::Test {
 protected:
  StartTagTest() {
    ctx().state.currentRow =
        AddDocument(ctx(), "FRM3800", {FormHeader("FRM", "3800"), Field(1, "7"), Field(2, "0")}, 1);
  }

  RunContext& ctx() { return scene_.ctx(); }

  void Script(const std::vector<std::string>& lines) { LoadScriptLines(ctx(), lines, "FRM3800"); }

  std::string Written() { return scene_.Xml(); }

  RunScene scene_;
};

TEST_F(StartTagTest, BooleanLineWithAttributes) {
  Script({"&cDoc", "&bSomeInd", "&aaCd", "\"A\"", "&abCd", "9", "1", "2"});
  ctx().state.linePos = 1;
  WriteStartTag(ctx());
  EXPECT_EQ(5, ctx().state.linePos);  // the last line of the last pair
  EXPECT_EQ(6, ctx().state.specPos);  // the line after the pairs
  EXPECT_EQ(1, ctx().state.booleanLine);
  EXPECT_EQ("", ctx().state.currentValue);  // the last attribute was left out
  EXPECT_EQ("<SomeInd aCd=\"A\">", Written());
}

TEST_F(StartTagTest, ElementWithoutAttributesKeepsTheCurrentValue) {
  Script({"&cDoc", "&bSomeInd", "1", "2", "Amt", "1"});
  ctx().state.booleanLine = 1;
  ctx().state.currentValue = "KEEP";
  ctx().state.linePos = 4;
  WriteStartTag(ctx());
  EXPECT_EQ(4, ctx().state.linePos);
  EXPECT_EQ(5, ctx().state.specPos);
  EXPECT_EQ(0, ctx().state.booleanLine);
  EXPECT_EQ("KEEP", ctx().state.currentValue);
  EXPECT_EQ("<Amt>", Written());
}

TEST_F(StartTagTest, ReopenedCheckBoxKeepsSpecPos) {
  Script({"&cDoc", "&bSomeInd", "&aaCd", "1", "1", "2"});
  ctx().state.booleanLine = 1;
  ctx().state.specPos = 5;
  ReopenCheckBoxTag(ctx());
  EXPECT_EQ(5, ctx().state.specPos);
  EXPECT_EQ(3, ctx().state.linePos);
  EXPECT_EQ(1, ctx().state.booleanLine);
  EXPECT_EQ("<SomeInd aCd=\"7\">", Written());
}

TEST_F(StartTagTest, AttributeValuesAreCleanedExceptLiterals) {
  ctx().printLines.Store(2, "F1   AT&T  CO  ");
  Script({"&cDoc", "Amt", "&aaCd", "1", "&abCd", "\"A&B \"", "1"});
  ctx().state.linePos = 1;
  WriteStartTag(ctx());
  EXPECT_EQ("A&B ", ctx().state.currentValue);
  EXPECT_EQ("<Amt aCd=\"AT&#38;T CO\" bCd=\"A&B \">", Written());
}

// In Form 3800 an include line ends the probe two lines on and leaves the
// verdict to the value that was there before.
TEST_F(StartTagTest, ProbeStopsAtAnIncludeInForm3800) {
  Script({"&cDoc", "&cGrp", "&g", "\"GRP3800\"", "AAmt", "1", "&eGrp"});
  ctx().state.linePos = 1;
  ctx().state.groupLevel = 1;
  ctx().state.currentValue = "BEFORE";
  ProbeGroup(ctx());
  EXPECT_EQ(4, ctx().state.linePos);
  EXPECT_EQ("BEFORE", ctx().state.currentValue);
  EXPECT_EQ("Grp", ctx().state.groupNames[1]);

  ctx().docTable.rows[1].docName = "FRM3468";
  ctx().state.linePos = 1;
  ctx().state.currentValue = "";
  ProbeGroup(ctx());
  EXPECT_EQ(5, ctx().state.linePos);  // on the value spec that has a value
  EXPECT_EQ("7", ctx().state.currentValue);
}

// A nested group's end line does not end the probe; a plain 0 is no
// content except in the return header.
TEST_F(StartTagTest, ProbeLooksIntoNestedGroups) {
  Script({"&cDoc", "&cOuter", "&cInner", "AAmt", "2", "&eInner", "&aaCd", "1", "BAmt", "2",
          "&eOuter"});
  ctx().state.linePos = 1;
  ctx().state.groupLevel = 1;
  ctx().state.currentValue = "BEFORE";
  ProbeGroup(ctx());
  EXPECT_EQ(10, ctx().state.linePos);
  EXPECT_EQ("", ctx().state.currentValue);

  ctx().state.currentRow = 0;
  ctx().docTable.rows[0].lastLine = 3;
  ctx().state.linePos = 1;
  ProbeGroup(ctx());
  EXPECT_EQ(4, ctx().state.linePos);
  EXPECT_EQ("0", ctx().state.currentValue);
}

}  // namespace
}  // namespace mefgen::testing

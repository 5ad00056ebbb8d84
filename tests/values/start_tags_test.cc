// Start tags and group probes on their own: where they leave LinePos,
// SpecPos, BooleanLine and the current value, which the interpreter goes on
// from.
#include "mefgen/values/start_tags.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/fixture.h"

namespace mefgen::testing {
namespace {

class StartTagTest : public ::testing::Test {
 protected:
  StartTagTest() : run_(folder_) {
    RunContext& c = ctx();
    c.printLines.Store(0, "HEADER");
    c.printLines.Store(1, "00000001FRM   3800     1           1");
    c.printLines.Store(2, "F1   7");
    c.printLines.Store(3, "F2   0");
    c.docTable.rows.resize(2);
    c.docTable.rows[0] = DocRow{"RETHDR", 0, 0, 0, 0};
    c.docTable.rows[1] = DocRow{"FRM3800", 1, 3, 1, 1};
    c.docTable.docCount = 1;
    c.state.currentRow = 1;
    c.script.scriptName = "FRM3800";
    EXPECT_TRUE(c.xml.Create(folder_.path() + "/out.xml"));
  }

  RunContext& ctx() { return run_.ctx(); }

  void Script(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) ctx().script.Set(i, lines[i]);
    ctx().script.lastScriptLine = static_cast<long>(lines.size()) - 1;
  }

  std::string Written() {
    ctx().xml.Close();
    return folder_.Read("out.xml");
  }

  RunFolder folder_;
  TestRun run_;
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

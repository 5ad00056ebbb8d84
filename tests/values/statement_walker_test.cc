// The field walker of statement scripts, one data line at a time: what the
// container probe decides and where it stops, and the walker's reading of
// container lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mefgen/values/statements.h"
#include "tests/support/case_names.h"
#include "tests/support/golden.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/run_scene.h"

namespace mefgen::testing {
namespace {

// One statement document (STM120, "**") whose script is `script` (the end
// line follows it) and whose only data line, in slot kDataSlot, the test
// chooses.
class StatementWalk {
 public:
  static constexpr long kDataSlot = 3;

  explicit StatementWalk(const std::vector<std::string>& script) {
    LoadScriptLines(ctx(), script, "STM120", kStatementMode);
    ctx().state.currentRow = AddStatement(ctx(), "STM120", {""}, 1);
  }

  RunContext& ctx() { return scene_.ctx(); }

  // Walks `data_line` from script line `start` and gives what was written.
  std::string Walk(const std::string& data_line, long start = 1) {
    ctx().printLines.Store(kDataSlot, data_line);
    WriteStatementRecord(ctx(), kDataSlot, start, 0);
    return Written();
  }

  // Everything written so far; the output is closed.
  std::string Written() { return scene_.Xml(); }

 private:
  RunScene scene_;
};

struct ProbeCase {
  const char* what;
  std::vector<std::string> script;  // the container starts at line 1
  std::string data_line;
  std::string value_before;
  std::string verdict;  // the current value afterwards
  long stop_line;
};

const ProbeCase kProbeCases[] = {
    {"stops after the first entry with a value",
     {"&cDoc", "&cGrp", "ATxt", "1", "3", "BTxt", "5", "7", "&eGrp", "&eDoc"},
     DataLine({{1, "A"}, {5, "B"}}),
     "",
     "A",
     5},
    {"all entries blank: stops on its own end line with no value",
     {"&cDoc", "&cGrp", "ATxt", "1", "3", "BTxt", "5", "7", "&eGrp", "&eDoc"},
     DataLine({{9, "OUTSIDE"}}),
     "BEFORE",
     "",
     8},
    {"no entries: the value before the probe is its verdict",
     {"&cDoc", "&cGrp", "&eGrp", "ATxt", "1", "3", "&eDoc"},
     DataLine({}),
     "BEFORE",
     "BEFORE",
     2},
    {"nested containers are looked into",
     {"&cDoc", "&cGrp", "&cInnerGrp", "ATxt", "1", "3", "&eInnerGrp", "BTxt", "5", "7", "&eGrp",
      "&eDoc"},
     DataLine({{5, "B"}}),
     "",
     "B",
     10},
    {"a checkbox counts any mark between its boxes",
     {"&cDoc", "&cGrp", "&bInd", "1", "3", "&eGrp", "&eDoc"},
     DataLine({{2, "x"}}),
     "",
     "x",
     5},
    {"a container without its end line stops at the end of the walk",
     {"&cDoc", "&cGrp", "ATxt", "1", "3", "&eDoc"},
     DataLine({}),
     "BEFORE",
     "",
     5},
};

TEST(StatementContainerProbe, VerdictAndStopLine) {
  for (const ProbeCase& c : kProbeCases) {
    SCOPED_TRACE(c.what);
    StatementWalk walk(c.script);
    walk.ctx().state.currentValue = c.value_before;
    long line = 1;
    ProbeStatementContainer(walk.ctx(), line, c.data_line);
    EXPECT_EQ(walk.ctx().state.currentValue, c.verdict);
    EXPECT_EQ(line, c.stop_line);
  }
}

struct WalkCase {
  const char* what;
  std::vector<std::string> script;
  std::string data_line;
  long start;
  std::string written;
};

const WalkCase kWalkCases[] = {
    // An empty container's probe finds nothing to look at, so the entry
    // before it decides.
    {"an empty container after an entry with a value is written",
     {"&cDoc", "ATxt", "1", "3", "&cEmptyGrp", "&eEmptyGrp", "BTxt", "5", "7", "&eDoc"},
     DataLine({{1, "A"}}),
     1,
     CrLf({"<ATxt>A</ATxt>", "<EmptyGrp>", "</EmptyGrp>"})},
    {"an empty container after an entry without a value is not",
     {"&cDoc", "ATxt", "1", "3", "&cEmptyGrp", "&eEmptyGrp", "BTxt", "5", "7", "&eDoc"},
     DataLine({{5, "B"}}),
     1,
     CrLf({"<BTxt>B</BTxt>"})},
    {"a skipped container is passed over to the line after its end",
     {"&cDoc", "&cGrp", "ATxt", "1", "3", "&eGrp", "BTxt", "5", "7", "&eDoc"},
     DataLine({{5, "B"}}),
     1,
     CrLf({"<BTxt>B</BTxt>"})},
    // Only one end line is taken after an entry: the next line is read as an
    // entry, so two containers may not close on consecutive lines.
    {"a second end line in a row is read as an entry",
     {"&cDoc", "&cOuterGrp", "&cInnerGrp", "ATxt", "1", "3", "&eInnerGrp", "&eOuterGrp", "5", "7",
      "&eDoc"},
     DataLine({{1, "A"}}),
     1,
     CrLf({"<OuterGrp>", "<InnerGrp>", "<ATxt>A</ATxt>", "</InnerGrp>"})},
    {"an embedded statement without wrapper line walks from line 0",
     {"ATxt", "1", "3", "&bBInd", "5", "7", "&eATxt"},
     DataLine({{1, "A"}, {7, "X"}}),
     0,
     CrLf({"<ATxt>A</ATxt>", "<BInd>false</BInd>"})},
};

TEST(StatementFieldWalker, WritesOneDataLine) {
  for (const WalkCase& c : kWalkCases) {
    SCOPED_TRACE(c.what);
    StatementWalk walk(c.script);
    EXPECT_SAME_TEXT(c.written, walk.Walk(c.data_line, c.start));
  }
}

// Joined statements gather their pieces on each line and write nothing
// until the last line is read.
TEST(StatementFieldWalker, JoinedWalkGathersWithoutWriting) {
  StatementWalk walk({"&cDoc", "&cGrp", "&bAInd", "1", "3", "BTxt", "5", "7", "&eGrp", "&eDoc"});
  JoinedPieces joined;
  walk.ctx().printLines.Store(StatementWalk::kDataSlot, DataLine({{1, "X"}, {5, "B"}}));
  WriteStatementRecord(walk.ctx(), StatementWalk::kDataSlot, 1, 0, &joined);
  walk.ctx().printLines.Store(StatementWalk::kDataSlot, DataLine({{5, "C"}}));
  WriteStatementRecord(walk.ctx(), StatementWalk::kDataSlot, 1, 0, &joined);
  EXPECT_EQ(walk.Written(), "");

  ASSERT_EQ(joined.text.size(), 2u);
  EXPECT_EQ(joined.text.at(2), "true");
  EXPECT_EQ(joined.name.at(2), "AInd");
  EXPECT_EQ(joined.text.at(5), "BC");
  EXPECT_EQ(joined.name.at(5), "BTxt");
}

// A net business property loss of an STM133 statement refers to the STM134
// statement when characters 156-160 of its data line are not blank or
// characters 173-184 read as a number other than 0 (script positions 141-145
// and 158-169). Each mark stands at an end of a column window or just
// outside it, so a window shifted by one column decides otherwise.
struct LossColumnCase {
  const char* name;
  int position;  // of the mark; the amount stands at 101-110
  const char* mark;
  bool refers;
};

class LossReferenceColumns : public ::testing::TestWithParam<LossColumnCase> {};

TEST_P(LossReferenceColumns, DecideTheReference) {
  const LossColumnCase& c = GetParam();
  RunScene scene;
  RunContext& ctx = scene.ctx();
  AddStatement(ctx, "STM134", {DataLine({{1, "LOSS"}})}, 7);
  const long row =
      AddStatement(ctx, "STM133", {DataLine({{101, "1500"}, {c.position, c.mark}})}, 8);
  LoadScriptLines(
      ctx, {"&cForm4797Statement", "NetBusinessPropertyLoss", "101", "110", "&eForm4797Statement"},
      "STM133", kStatementMode);
  ctx.state.currentRow = row;
  WriteStatement(ctx);
  const std::string reference = "<NetBusinessPropertyLoss referenceDocumentId=\"7\">1500";
  const std::string plain = "<NetBusinessPropertyLoss>1500";
  const std::string xml = scene.Xml();
  EXPECT_NE(xml.find(c.refers ? reference : plain), std::string::npos) << xml;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Marks, LossReferenceColumns,
    ::testing::Values(
        LossColumnCase{"loss_mark_in_character_156", 141, "X", true},
        LossColumnCase{"loss_mark_in_character_160", 145, "X", true},
        LossColumnCase{"loss_mark_in_character_155", 140, "X", false},
        LossColumnCase{"loss_mark_in_character_161", 146, "X", false},
        LossColumnCase{"loss_number_in_character_173", 158, "7", true},
        LossColumnCase{"loss_number_in_character_184", 169, "7", true},
        LossColumnCase{"loss_number_in_character_172", 157, "7", false},
        LossColumnCase{"loss_number_in_character_185", 170, "7", false},
        LossColumnCase{"loss_number_0", 158, "0.00", false}),
    NameFromCase());
// clang-format on

}  // namespace
}  // namespace mefgen::testing

// End-to-end stories of statements written as documents of their own: the
// program runs on a small return and its final output is compared with the
// golden XML in tests/data/statements/<story>/return.xml.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/golden.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/test_return.h"

namespace mefgen::testing {
namespace {

struct Story {
  const char* name;  // folder under tests/data/statements
  std::vector<Script> scripts;
  std::vector<std::string> pages;
};

// A statement script: document line, entries, closing line.
Script StatementScript(const std::string& id, const std::string& element,
                       const std::vector<std::string>& entries) {
  std::vector<std::string> lines = {"&c" + element};
  lines.insert(lines.end(), entries.begin(), entries.end());
  lines.push_back("&e" + element);
  return {id, lines};
}

const Story kStories[] = {
    // "**": every entry with a value is written on every data line; a blank
    // field writes nothing for its line.
    {"per_entry_lines",
     {StatementScript("STM101", "ItemStatement", {"ItemTxt", "1", "10", "ItemAmt", "12", "20"})},
     {StatementHeader("STM101", "1.0000", "**"), "ITEM STATEMENT",
      DataLine({{1, "FIRST ITEM"}, {12, "100"}}), DataLine({{1, "SECOND"}}),
      LastDataLine({{1, "THIRD"}, {12, "300"}})}},

    // "*1" with several lines: each entry's pieces form one element. With a
    // single entry this is the element opened on the first line and closed
    // on the last.
    {"joined_pieces",
     {StatementScript("STM102", "NoteStatement", {"NoteTxt", "1", "2"})},
     {StatementHeader("STM102", "1.0000", "*1"), "NOTE", DataLine({{1, "AB"}}),
      DataLine({{1, "CD"}}), LastDataLine({{1, "EF"}})}},

    // Joined entries stay whole and in script order inside their containers,
    // whichever lines their pieces stand on; a container without text on any
    // line is not written.
    {"joined_entries_containers",
     {StatementScript("STM103", "ExplanationStatement",
                      {"HeadingTxt", "1",  "10",           "&cPartOneGrp", "&cDetailGrp",
                       "DetailTxt",  "12", "20",           "&eDetailGrp",  "PartOneAmt",
                       "22",         "30", "&ePartOneGrp", "&cPartTwoGrp", "OtherTxt",
                       "32",         "40", "&ePartTwoGrp", "ClosingTxt",   "42",
                       "50"})},
     {StatementHeader("STM103", "1.0000", "*1"), "EXPLANATION", DataLine({{1, "ABC"}, {22, "10"}}),
      DataLine({{12, "DEF"}, {42, "X1"}}), LastDataLine({{1, "GHI"}, {12, "JKL"}, {22, "20"}})}},

    // A container is written only on the lines where one of its fields has
    // a value, and then with those fields only.
    {"containers_per_line",
     {StatementScript("STM104", "AssetStatement",
                      {"&cAssetGrp", "AssetTxt", "1", "10", "&cServiceGrp", "PlacedInServiceTxt",
                       "12", "21", "&eServiceGrp", "AssetAmt", "23", "30", "&eAssetGrp"})},
     {StatementHeader("STM104", "1.0000", "**"), "ASSETS", DataLine({}),
      DataLine({{12, "2020-01-01"}}), LastDataLine({{1, "TRUCK"}, {23, "5000"}})}},

    // Checkbox entries give true or false by the upper-case X marks, true
    // winning; a container probe counts any mark between the boxes, so a
    // lower-case x opens a container that then holds nothing.
    {"checkbox_entries",
     {StatementScript("STM105", "ElectionStatement",
                      {"&bElectionInd", "1", "3", "&cSpouseGrp", "&bSpouseElectionInd", "5", "7",
                       "&eSpouseGrp", "NoteTxt", "9", "20"})},
     {StatementHeader("STM105", "1.0000", "**"), "ELECTIONS",
      DataLine({{1, "X"}, {7, "X"}, {9, "A"}}), DataLine({{1, "x"}, {3, "X"}, {5, "x"}}),
      LastDataLine({{1, "X"}, {3, "X"}})}},

    // The net business property loss refers to the first STM134 statement
    // when characters 156-160 of its line are not blank or characters 173-184
    // hold a number other than 0. (Positions 141 and 158 are characters 156
    // and 173.)
    {"loss_reference",
     {StatementScript("STM133", "Form4797Statement",
                      {"DescriptionTxt", "1", "20", "NetBusinessPropertyLoss", "101", "110"}),
      StatementScript("STM134", "LossStatement", {"LossTxt", "1", "20"})},
     {StatementHeader("STM134", "1.0000", "**"), "FIRST", LastDataLine({{1, "FIRST"}}),
      StatementHeader("STM133", "1.5000", "**"), "FORM 4797",
      DataLine({{1, "LOSS IN 156-160"}, {101, "1500"}, {141, "1500"}}),
      DataLine({{1, "LOSS IN 173-184"}, {101, "2500"}, {158, "2500.00"}}),
      LastDataLine({{1, "NO LOSS SHOWN"}, {101, "300"}, {158, "0.00"}}),
      StatementHeader("STM134", "1.9000", "**"), "SECOND", LastDataLine({{1, "SECOND"}})}},

    // "*1" with a single data line is written entry by entry, reference
    // included; with two lines the pieces are joined and carry none.
    {"loss_reference_joined",
     {StatementScript("STM133", "Form4797Statement", {"NetBusinessPropertyLoss", "101", "110"}),
      StatementScript("STM134", "LossStatement", {"LossTxt", "1", "20"})},
     {StatementHeader("STM133", "1.0000", "*1"), "ONE LINE",
      LastDataLine({{101, "1500"}, {141, "1500"}}), StatementHeader("STM134", "1.0000", "**"),
      "LOSSES", LastDataLine({{1, "LOSS"}}), StatementHeader("STM133", "1.0000", "*1"), "TWO LINES",
      DataLine({{101, "15"}, {141, "1500"}}), LastDataLine({{101, "00"}, {141, "1500"}})}},

    // Without an STM134 statement the loss is written plainly.
    {"loss_without_statement",
     {StatementScript("STM133", "Form4797Statement", {"NetBusinessPropertyLoss", "101", "110"})},
     {StatementHeader("STM133", "1.0000", "**"), "FORM 4797",
      LastDataLine({{101, "1500"}, {141, "1500"}})}},

    // A statement without data lines writes its element and nothing in it.
    {"no_data_lines",
     {StatementScript("STM106", "EmptyStatement", {"ItemTxt", "1", "10"})},
     {StatementHeader("STM106", "1.0000", "*1"), "NOTHING TO REPORT#"}},

    // A renamed element line stays in the loaded script, and the next data
    // line decides its name afresh from that line (dependents who died).
    {"renamed_entry",
     {StatementScript("STM002", "DependentStatement",
                      {"DependentNameTxt", "1", "20", "DependentSSN", "22", "32"})},
     {StatementHeader("STM002", "1.0000", "**"), "DEPENDENTS", DataLine({{1, "ANN"}, {22, "died"}}),
      DataLine({{1, "BOB"}, {22, "123-45-6789"}}), LastDataLine({{1, "CAL"}, {22, "Died"}})}},
};

class StatementDocumentStory : public ::testing::TestWithParam<Story> {};

TEST_P(StatementDocumentStory, WritesGoldenXml) {
  const Story& story = GetParam();
  RunFolder folder;
  PrepareReturn(folder, FiledReturn{.scripts = story.scripts, .pages = story.pages});
  ProgramRun run = RunProgram(folder);
  ASSERT_TRUE(folder.Exists(kFiledOutput)) << run.screen;
  ExpectGolden(std::string("statements/") + story.name + "/return.xml", folder.Read(kFiledOutput));
}

INSTANTIATE_TEST_SUITE_P(Stories, StatementDocumentStory, ::testing::ValuesIn(kStories),
                         NameFromCase());

// After its data lines the walk of a statement must come to a closing line;
// a script of only its document line is refused on the error screen.
TEST(StatementDocument, ScriptWithoutClosingLineEndsOnErrorScreen) {
  RunFolder folder;
  PrepareReturn(folder, FiledReturn{.scripts = {{"STM107", {"&cOnlyDocumentLine"}}},
                                    .pages = {StatementHeader("STM107", "1.0000", "**"), "TITLE",
                                              LastDataLine({{1, "A"}})}});
  ProgramRun run = RunProgram(folder);
  EXPECT_NE(run.screen.find("STM107 line 0: statement script has no closing line."),
            std::string::npos)
      << run.screen;
  EXPECT_NE(run.screen.find("e-file output will NOT be generated."), std::string::npos);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_FALSE(folder.Exists("E-FBAK/R0001.XML"));
  EXPECT_FALSE(folder.Exists(kFiledOutput));
  EXPECT_TRUE(folder.Exists("PRDATA/R0001.TXT"));
}

}  // namespace
}  // namespace mefgen::testing

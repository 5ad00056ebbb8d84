// End-to-end stories of include entries: embedded statements with and
// without wrapper elements, wrapper attributes, fallback blocks and the
// GRP3800 sub-script. The final output of each run is compared with the
// golden XML in tests/data/include/<story>/return.xml.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/golden.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/test_return.h"

namespace mefgen::testing {
namespace {

// clang-format off
struct Story {
  const char* name;                       // folder under tests/data/include
  std::vector<std::string> form;          // the RET1040 script
  std::vector<std::string> form_fields;   // the field lines of its page
  std::vector<Script> scripts;            // statement scripts, GRP3800
  std::vector<std::string> pages;         // statement pages
};
// clang-format on

// Writes the return: header section, the Form 1040 page, the statement
// pages and the summary page, with its scripts and a passing validator.
void WriteStory(const RunFolder& folder, const Story& story) {
  PrepareReturn(folder, FiledReturn{story.form, story.form_fields, story.scripts, story.pages});
}

// STM201: one item per data line, each wrapped in an ItemGrp element.
const Script kItemStatement = {
    "STM201", {"&cItemGrp", "ItemTxt", "1", "10", "ItemAmt", "12", "20", "&eItemGrp"}};
// STM202: no wrapper line; the walk starts at line 0.
const Script kNoteStatement = {"STM202",
                               {"NoteTxt", "1", "20", "NoteAmt", "22", "30", "&eNoteStatement"}};
// GRP3800: groups only, filled from the including document's fields.
const Script kCreditGroups = {
    "GRP3800",
    {"&cCreditOneGrp", "CreditAmt", "40", "&eCreditOneGrp", "&cCreditTwoGrp", "OtherCreditAmt",
     "41", "&eCreditTwoGrp", "&cNestOneGrp", "&cNestTwoGrp", "&cNestThreeGrp", "&cNestFourGrp",
     "NestAmt", "42", "&eNestFourGrp", "&eNestThreeGrp", "&eNestTwoGrp", "&eNestOneGrp"}};
const Script kReferenced = {"STM301", {"&cRefStatement", "RefTxt", "1", "10", "&eRefStatement"}};
const Script kReferencedToo = {"STM302", {"&cRefStatement", "RefTxt", "1", "10", "&eRefStatement"}};

// A form with three includes, each followed by a fallback block describing
// the same element as the included script's line 0: a group for the
// wrapped statement, a simple element for the unwrapped one, the first
// group of GRP3800.
const std::vector<std::string> kFallbackForm = {"&cIRS1040",
                                                "&g",
                                                "&aitemCd",
                                                "\"A\"",
                                                "21",
                                                "&cItemGrp",
                                                "ItemTxt",
                                                "25",
                                                "&eItemGrp",
                                                "&g",
                                                "22",
                                                "NoteTxt",
                                                "26",
                                                "&g",
                                                "23",
                                                "&cCreditOneGrp",
                                                "CreditAmt",
                                                "40",
                                                "&eCreditOneGrp",
                                                "WagesAmt",
                                                "20",
                                                "&eIRS1040"};

const Story kStories[] = {
    // Every data line gets its wrapper, also a line without values; the
    // element after the include reads the including document again.
    {"wrapper_per_line",
     {"&cIRS1040", "WagesAmt", "20", "&g", "21", "TotalAmt", "22", "&eIRS1040"},
     {"F20  500", "F21  STM201", "F22  900"},
     {kItemStatement},
     {StatementHeader("STM201", "0.5000", "**"), "ITEMS", DataLine({{1, "FIRST"}, {12, "100"}}),
      DataLine({}), LastDataLine({{1, "THIRD"}})}},

    // The same statement included with a different attribute pair each
    // time: a field of the statement's own lines, a literal with a double
    // quote, a field the statement lacks, a reference by name (first
    // document only), a reference through a field of the form, a reference
    // to no document.
    {"wrapper_attributes",
     {"&cIRS1040",
      "&g",
      "&aitemCd",
      "7",
      "21",
      "&g",
      "&aitemCd",
      "\"A\"B\"",
      "21",
      "&g",
      "&aitemCd",
      "8",
      "21",
      "&g",
      "&areferenceDocumentId",
      "&rSTM301",
      "21",
      "&g",
      "&areferenceDocumentId",
      "&r23",
      "21",
      "&g",
      "&areferenceDocumentId",
      "&rSTM999",
      "21",
      "&eIRS1040"},
     {"F21  STM201", "F23  STM302"},
     {kItemStatement, kReferenced, kReferencedToo},
     {StatementHeader("STM201", "0.5000", "**"), "F7   XYZ", LastDataLine({{1, "ONLY"}}),
      StatementHeader("STM301", "1.0000", "**"), "FIRST", LastDataLine({{1, "FIRST"}}),
      StatementHeader("STM302", "1.1000", "**"), "OTHER", LastDataLine({{1, "OTHER"}}),
      StatementHeader("STM301", "1.2000", "**"), "SECOND", LastDataLine({{1, "SECOND"}})}},

    // Donated property leaves its attribute out where character 97 is blank
    // (position 82); property information where characters 158 and 159 are
    // both blank (positions 143 and 144). A character the line does not
    // reach is no blank.
    {"wrapper_exceptions",
     {"&cIRS1040", "&g", "&adonorCd", "\"D\"", "21", "&g", "&apropertyCd", "\"P\"", "22",
      "&eIRS1040"},
     {"F21  STM203", "F22  STM204"},
     {{"STM203",
       {"&cInformationOnDonatedProperty", "DonatedTxt", "1", "10",
        "&eInformationOnDonatedProperty"}},
      {"STM204", {"&cPropertyInformation", "PropertyTxt", "1", "10", "&ePropertyInformation"}}},
     {StatementHeader("STM203", "0.5000", "**"), "DONATIONS", DataLine({{1, "MARKED"}, {82, "X"}}),
      DataLine({{1, "BLANK"}, {100, " "}}), LastDataLine({{1, "SHORT"}}),
      StatementHeader("STM204", "0.6000", "**"), "PROPERTIES",
      DataLine({{1, "BOTH BLANK"}, {160, " "}}), DataLine({{1, "FIRST SET"}, {143, "1"}}),
      DataLine({{1, "SECOND SET"}, {144, "1"}, {160, " "}}), LastDataLine({{1, "SHORT"}})}},

    // Something included: each fallback block is passed over.
    {"fallback_included",
     kFallbackForm,
     {"F20  500", "F21  STM201", "F22  STM202", "F23  GRP3800", "F25  FALLBACK ITEM",
      "F26  FALLBACK NOTE", "F40  700"},
     {kItemStatement, kNoteStatement, kCreditGroups},
     {StatementHeader("STM201", "0.5000", "**"), "ITEMS", LastDataLine({{1, "ITEM"}}),
      StatementHeader("STM202", "0.6000", "**"), "NOTES", DataLine({{1, "NOTE ONE"}, {22, "10"}}),
      LastDataLine({{1, "NOTE TWO"}})}},

    // Nothing included (no value; a name that is neither a statement nor
    // GRP3800): the fallback blocks are written as ordinary entries.
    {"fallback_not_included",
     kFallbackForm,
     {"F20  500", "F22  STATEMENT", "F23  GRP3801", "F25  FALLBACK ITEM", "F26  FALLBACK NOTE",
      "F40  700"},
     {},
     {}},

    // A statement without data lines writes nothing, joined or not, yet
    // its fallback block is passed over.
    {"statement_without_data_lines",
     {"&cIRS1040", "&g", "&aitemCd", "\"A\"", "21", "&cItemGrp", "ItemTxt", "25", "&eItemGrp",
      "WagesAmt", "20", "&eIRS1040"},
     {"F20  500", "F21  STM201", "F25  FALLBACK ITEM"},
     {kItemStatement},
     {StatementHeader("STM201", "0.5000", "*1"), "NO ITEMS#"}},

    // A joined statement is written once, in one wrapper: each entry whole.
    {"joined_statement",
     {"&cIRS1040", "&g", "&aexplanationCd", "\"E\"", "21", "&eIRS1040"},
     {"F21  STM206"},
     {{"STM206",
       {"&cExplanationGrp", "NoteTxt", "1", "2", "OtherTxt", "4", "6", "&eExplanationGrp"}}},
     {StatementHeader("STM206", "0.5000", "*1"), "EXPLANATION", DataLine({{1, "AB"}}),
      DataLine({{1, "CD"}, {4, "X"}}), LastDataLine({{1, "EF"}})}},

    // Elements that a special conversion writes itself while a joined
    // statement gathers its pieces (the property description of STM165,
    // with its reference to STM164) stay inside the wrapper.
    {"joined_statement_rule_elements",
     {"&cIRS1040", "&g", "21", "&eIRS1040"},
     {"F21  STM165"},
     {{"STM165",
       {"&cPropertyGrp", "PropertyDescription", "1", "10", "NoteTxt", "12", "13", "&ePropertyGrp"}},
      {"STM164", {"&cPropertyStatement", "PropertyTxt", "1", "10", "&ePropertyStatement"}}},
     {StatementHeader("STM164", "1.0000", "**"), "PROPERTY", LastDataLine({{1, "HOUSE"}}),
      StatementHeader("STM165", "0.9000", "*1"), "DESCRIPTIONS",
      DataLine({{1, "FIRST"}, {12, "AB"}}), LastDataLine({{1, "SECOND"}, {12, "CD"}})}},

    // GRP3800's groups take the including document's fields; a group
    // without a value is passed over. Included again inside a level-4 group,
    // its groups nest four more levels below it.
    {"sub_script",
     {"&cIRS1040", "&g", "\"GRP3800\"", "&cLevelOneGrp", "&cLevelTwoGrp", "&cLevelThreeGrp",
      "&cLevelFourGrp", "DeepAmt", "30", "&g", "31", "&eLevelFourGrp", "&eLevelThreeGrp",
      "&eLevelTwoGrp", "&eLevelOneGrp", "WagesAmt", "20", "&eIRS1040"},
     {"F20  500", "F30  300", "F31  GRP3800", "F40  400", "F42  420"},
     {kCreditGroups},
     {}},
};

class IncludeStory : public ::testing::TestWithParam<Story> {};

TEST_P(IncludeStory, WritesGoldenXml) {
  const Story& story = GetParam();
  RunFolder folder;
  WriteStory(folder, story);
  ProgramRun run = RunProgram(folder);
  ASSERT_TRUE(folder.Exists(kFiledOutput)) << run.screen;
  ExpectGolden(std::string("include/") + story.name + "/return.xml", folder.Read(kFiledOutput));
}

INSTANTIATE_TEST_SUITE_P(Stories, IncludeStory, ::testing::ValuesIn(kStories), NameFromCase());

// Two wrappers leave their attribute out by columns of the data line:
// donated property where character 97 is blank, property information where
// characters 158 and 159 are both blank (script positions 82, 143 and 144).
// Each case has marks beside those columns, so a column shifted by one
// decides otherwise.
struct WrapperColumnCase {
  const char* name;
  const char* wrapper;
  std::vector<std::pair<int, std::string>> texts;  // of the one data line
  bool attribute;
};

class WrapperAttributeColumns : public ::testing::TestWithParam<WrapperColumnCase> {};

TEST_P(WrapperAttributeColumns, DecideTheAttribute) {
  const WrapperColumnCase& c = GetParam();
  const std::string wrapper = c.wrapper;
  RunFolder folder;
  PrepareReturn(
      folder,
      FiledReturn{.form_script = {"&cIRS1040", "&g", "&aitemCd", "\"A\"", "21", "&eIRS1040"},
                  .form_fields = {"F21  STM203"},
                  .scripts = {{"STM203", {"&c" + wrapper, "ItemTxt", "1", "10", "&e" + wrapper}}},
                  .pages = {StatementHeader("STM203", "0.5000"), "TITLE", LastDataLine(c.texts)}});
  WriterRun run = WriteReturnIn(folder);
  ASSERT_FALSE(run.ended) << run.message;
  const bool attribute = run.xml.find("<" + wrapper + " itemCd=\"A\">") != std::string::npos;
  const bool plain = run.xml.find("<" + wrapper + ">") != std::string::npos;
  EXPECT_EQ(c.attribute, attribute) << run.xml;
  EXPECT_EQ(!c.attribute, plain) << run.xml;
}

const char* const kDonated = "InformationOnDonatedProperty";
const char* const kProperty = "PropertyInformation";

INSTANTIATE_TEST_SUITE_P(
    Columns, WrapperAttributeColumns,
    ::testing::Values(
        WrapperColumnCase{
            "donated_blank_97_between_marks", kDonated, {{1, "ITEM"}, {81, "X"}, {83, "X"}}, false},
        WrapperColumnCase{
            "donated_mark_in_97", kDonated, {{1, "ITEM"}, {82, "X"}, {90, "Z"}}, true},
        WrapperColumnCase{"property_blank_158_159_between_marks",
                          kProperty,
                          {{1, "ITEM"}, {142, "X"}, {145, "X"}},
                          false},
        WrapperColumnCase{
            "property_mark_in_158", kProperty, {{1, "ITEM"}, {143, "X"}, {150, "Z"}}, true},
        WrapperColumnCase{
            "property_mark_in_159", kProperty, {{1, "ITEM"}, {144, "X"}, {150, "Z"}}, true}),
    NameFromCase());

struct BrokenInclude {
  const char* what;
  Story story;
  std::string message;  // the error screen's first line
};

const BrokenInclude kBrokenIncludes[] = {
    {"an include naming a statement the return lacks",
     {"", {"&cIRS1040", "&g", "21", "&eIRS1040"}, {"F21  STM999"}, {kItemStatement}, {}},
     "RET1040 line 2: statement STM999 is not in this return."},
    {"a fallback block without its end line",
     {"",
      {"&cIRS1040", "&g", "21", "&cItemGrp", "ItemTxt", "25", "WagesAmt", "20", "&eIRS1040"},
      {"F20  500", "F21  STM201"},
      {kItemStatement},
      {StatementHeader("STM201", "0.5000", "**"), "ITEMS", LastDataLine({{1, "ITEM"}})}},
     "RET1040 line 3: fallback block has no end line."},
    {"a sub-script line between groups that starts no group",
     {"",
      {"&cIRS1040", "&g", "\"GRP3800\"", "&eIRS1040"},
      {"F40  400"},
      {{"GRP3800",
        {"&cCreditOneGrp", "CreditAmt", "40", "&eCreditOneGrp", "&n", "&cCreditTwoGrp",
         "OtherCreditAmt", "41", "&eCreditTwoGrp"}}},
      {}},
     "GRP3800 line 4: a group start line is expected."},
    // The statement is found by its document name; its script is named by
    // the record id of its header line (characters 16-21).
    {"an included statement whose script is missing",
     {"",
      {"&cIRS1040", "&g", "21", "&eIRS1040"},
      {"F21  STM207"},
      {},
      {"00000001STM207 STM208 0.5000**", "ITEMS", LastDataLine({{1, "ITEM"}})}},
     "STM208 not yet supported for e-file!"},
    {"a sub-script that includes itself",
     {"",
      {"&cIRS1040", "&g", "\"GRP3800\"", "&eIRS1040"},
      {"F40  400"},
      {{"GRP3800", {"&cCreditOneGrp", "CreditAmt", "40", "&g", "\"GRP3800\"", "&eCreditOneGrp"}}},
      {}},
     "GRP3800 line 3: no include inside GRP3800."},
    {"a missing sub-script",
     {"", {"&cIRS1040", "&g", "\"GRP3800\"", "&eIRS1040"}, {}, {}, {}},
     "GRP3800 not yet supported for e-file!"},
};

// These scripts cannot be walked to their end: the run stops on the error
// screen, names the script and line, and removes the unfinished XML.
TEST(IncludeErrors, EndOnErrorScreen) {
  for (const BrokenInclude& c : kBrokenIncludes) {
    SCOPED_TRACE(c.what);
    RunFolder folder;
    WriteStory(folder, c.story);
    ProgramRun run = RunProgram(folder);
    EXPECT_NE(run.screen.find(c.message), std::string::npos) << run.screen;
    EXPECT_NE(run.screen.find("e-file output will NOT be generated."), std::string::npos);
    EXPECT_FALSE(folder.Exists("E-FBAK/R0001.XML"));
    EXPECT_FALSE(folder.Exists(kFiledOutput));
    EXPECT_TRUE(folder.Exists("PRDATA/R0001.TXT"));
  }
}

}  // namespace
}  // namespace mefgen::testing

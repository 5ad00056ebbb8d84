// End-to-end stories of include entries: embedded statements with and
// without wrapper elements, wrapper attributes, fallback blocks and the
// GRP3800 sub-script. The final output of each run is compared with the
// golden XML in tests/data/include/<story>/return.xml.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixture.h"
#include "tests/support/print_data_lines.h"

namespace mefgen::testing {
namespace {

using Script = std::pair<std::string, std::vector<std::string>>;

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
void WriteReturn(const RunFolder& folder, const Story& story) {
  folder.MakeHostFolders();
  folder.WriteValidator("Completed with 0 errors");
  folder.WriteScript("RETHDR", {"&cReturnHeader", "PrimarySSN", "10", "PrimaryNameControlTxt", "11",
                                "IPv4AddressTxt", "12", "&eReturnHeader"});
  folder.WriteScript("RET1040", story.form);
  for (const auto& [name, lines] : story.scripts) folder.WriteScript(name, lines);

  std::vector<std::string> data = {"RETURN HEADER",
                                   "F10  123456789",
                                   "F11  DOEJ",
                                   "F12  192.168.1.10#",
                                   "00000001RET   1040" + std::string(17, ' ') + "1",
                                   "FORM 1040"};
  data.insert(data.end(), story.form_fields.begin(), story.form_fields.end());
  data.push_back("END OF FORM 1040#");
  data.insert(data.end(), story.pages.begin(), story.pages.end());
  data.push_back("00000001SUM");
  data.push_back("RETURN SUMMARY#");
  folder.WritePrintData(data);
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

// Names the story in test reports.
void PrintTo(const Story& story, std::ostream* out) { *out << story.name; }

class IncludeStory : public ::testing::TestWithParam<Story> {};

TEST_P(IncludeStory, WritesGoldenXml) {
  const Story& story = GetParam();
  RunFolder folder;
  WriteReturn(folder, story);
  ProgramRun run = RunProgram(folder);
  ASSERT_TRUE(folder.Exists("E-FILE/DOEJ6789.IRS")) << run.screen;
  ExpectGolden(std::string("include/") + story.name + "/return.xml",
               folder.Read("E-FILE/DOEJ6789.IRS"));
}

INSTANTIATE_TEST_SUITE_P(Stories, IncludeStory, ::testing::ValuesIn(kStories),
                         [](const ::testing::TestParamInfo<Story>& info) {
                           return std::string(info.param.name);
                         });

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
    WriteReturn(folder, c.story);
    ProgramRun run = RunProgram(folder);
    EXPECT_NE(run.screen.find(c.message), std::string::npos) << run.screen;
    EXPECT_NE(run.screen.find("e-file output will NOT be generated."), std::string::npos);
    EXPECT_FALSE(folder.Exists("E-FBAK/R0001.XML"));
    EXPECT_FALSE(folder.Exists("E-FILE/DOEJ6789.IRS"));
    EXPECT_TRUE(folder.Exists("PRDATA/R0001.TXT"));
  }
}

}  // namespace
}  // namespace mefgen::testing

// Scripts the writer cannot walk to the end: each ends the run on the error
// screen with its own message, and after a key the unfinished XML is gone
// while the print data stays for the next try.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/test_return.h"

namespace mefgen::testing {
namespace {

// One malformed script and the message it must produce. The pages go into the print data, the
// scripts are the mapping scripts the run finds, and both vary because some stops depend on the
// data: a group with a value and one without are walked differently.
struct StopCase {
  const char* name;
  std::vector<std::vector<std::string>> pages;
  std::vector<Script> scripts;
  // Holds the text without its indent. The test puts 19 spaces before it and limits it to 60
  // characters, so the row never needs more than 19 + 60 = 79 columns.
  std::string message;
};

class ScriptStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(ScriptStop, EndsOnTheErrorScreen) {
  const StopCase& c = GetParam();
  RunFolder folder;
  PrepareReturn(folder, PrintData({}, c.pages), c.scripts, "Completed with 0 errors");

  ProgramRun run = RunProgram(folder);
  // A run that ends on the error screen still exits with 0, so the status alone cannot tell a stop
  // from a success; the screen and the files below decide.
  EXPECT_EQ(0, run.exit_status);
  EXPECT_EQ(std::string(19, ' ') + c.message, ScreenRow(run.screen, 10)) << run.screen;
  EXPECT_LE(c.message.size(), 60u);
  EXPECT_EQ(std::string(19, ' ') + "e-file output will NOT be generated.",
            ScreenRow(run.screen, 12));
  EXPECT_FALSE(folder.Exists("E-FBAK/R0001.XML"));
  EXPECT_TRUE(folder.Exists("PRDATA/R0001.TXT"));
  EXPECT_FALSE(folder.Exists("E-FBAK/R0001.TXT"));  // the validator never ran
}

// Field 1 is the one field on the page, so in the scripts below a value spec of 1 finds a value
// and a spec of 9 finds none.
const std::vector<std::vector<std::string>> kScheduleA = {{ScheduleHeader("A"), Field(1, "5")}};
// Two pages of the same form make the second a continuation copy of the first, which the
// attribute-pair case below needs.
const std::vector<std::vector<std::string>> kTwoCopiesOf8863 = {
    {FormHeader("FRM", "8863"), Field(1, "5")}, {FormHeader("FRM", "8863"), Field(1, "6")}};

INSTANTIATE_TEST_SUITE_P(
    MalformedScripts, ScriptStop,
    ::testing::Values(
        StopCase{"a word where a value spec belongs",
                 kScheduleA,
                 {{"SCHA", {"&cDoc", "AAmt", "WORD", "&eDoc"}}},
                 "SCHA line 2: value spec is not a field number."},
        StopCase{"an empty value spec inside a group that has a value",
                 kScheduleA,
                 {{"SCHA", {"&cDoc", "BAmt", "1", "&cGrp", "AAmt", "", "&eGrp", "&eDoc"}}},
                 "SCHA line 5: value spec is not a field number."},
        StopCase{"field number 0 met by a group probe",
                 kScheduleA,
                 {{"SCHA", {"&cDoc", "&cGrp", "AAmt", "0", "&eGrp", "&eDoc"}}},
                 "SCHA line 3: value spec is not a field number."},
        StopCase{"an ignored line inside a group",
                 kScheduleA,
                 {{"SCHA", {"&cDoc", "&cGrp", "AAmt", "1", "&n", "&eGrp", "&eDoc"}}},
                 "SCHA line 4: \"&n\" is not allowed inside a group."},
        StopCase{"a fifth level of groups",
                 kScheduleA,
                 {{"SCHA",
                   {"&cDoc", "&cL1", "&cL2", "&cL3", "&cL4", "&cL5", "AAmt", "1", "&eL5", "&eL4",
                    "&eL3", "&eL2", "&eL1", "&eDoc"}}},
                 "SCHA line 5: groups nest deeper than four levels."},
        StopCase{"a group with a value and no end line",
                 kScheduleA,
                 {{"SCHA", {"&cDoc", "AAmt", "1", "&cGrp", "BAmt", "1"}}},
                 "SCHA line 3: group has no end line."},
        StopCase{"a group without value and without end line",
                 kScheduleA,
                 {{"SCHA", {"&cDoc", "&cGrp", "AAmt", "9", "&eDoc"}}},
                 "SCHA line 1: group has no end line."},
        StopCase{"a statement script of only its document line",
                 {{StatementHeader("STM038", "1.5000"), "DESCRIPTION", "D              LOT A"}},
                 {{"STM038", {"&cRentalStatement"}}},
                 "STM038 line 0: statement script has no closing line."}),
    NameFromCase());

// These messages carry a fixed number instead of a script position: the offending lines stand at
// index 3, 3, 1 and 1 in the first four cases, yet each reports 9014. A cross-document line with
// an unknown class reports 9500, whether the writer meets it at the top level or while probing a
// group for a value.
INSTANTIATE_TEST_SUITE_P(
    UnexpectedLines, ScriptStop,
    ::testing::Values(
        StopCase{"a value spec no entry consumes",
                 kScheduleA,
                 {{"SCHA", {"&cDoc", "AAmt", "1", "2", "&eDoc"}}},
                 "Report unexpected error in line 9014 to Quarnby."},
        StopCase{"an empty line at the top level",
                 kScheduleA,
                 {{"SCHA", {"&cDoc", "AAmt", "1", "", "&eDoc"}}},
                 "Report unexpected error in line 9014 to Quarnby."},
        StopCase{"an attribute pair after a continuation copy's document line",
                 kTwoCopiesOf8863,
                 {{"FRM8863", {"&cIRS8863", "&anoteCd", "\"A\"", "AAmt", "1", "&eIRS8863"}}},
                 "Report unexpected error in line 9014 to Quarnby."},
        StopCase{"an attribute pair after the header document's line",
                 kScheduleA,
                 {{"RETHDR", {"&cReturnHeader", "&aversionCd", "\"1\"", "&eReturnHeader"}},
                  {"SCHA", {"&cDoc", "&eDoc"}}},
                 "Report unexpected error in line 9014 to Quarnby."},
        StopCase{"a cross-document line of an unknown class",
                 kScheduleA,
                 {{"SCHA", {"&cDoc", "AAmt", "&xFOO1", "&eDoc"}}},
                 "Report unexpected error in line 9500 to Quarnby."},
        StopCase{"the same, met by a group probe",
                 kScheduleA,
                 {{"SCHA", {"&cDoc", "&cGrp", "AAmt", "&xret1", "&eGrp", "&eDoc"}}},
                 "Report unexpected error in line 9500 to Quarnby."}),
    NameFromCase());

// In the second case a script named STM001 exists, but the header's second word is STM038. The
// message names STM038, which shows that the lookup uses that word and not the STM001 joined to
// the leading number.
INSTANTIATE_TEST_SUITE_P(
    Loading, ScriptStop,
    ::testing::Values(
        StopCase{
            "a document without a script", kScheduleA, {}, "SCHA not yet supported for e-file!"},
        StopCase{"a statement's script is named by its record id",
                 {{"00000001STM001 STM038 1.5000", "DESCRIPTION", "D              LOT A"}},
                 {{"STM001", {"&cWrongScript", "&eWrongScript"}}},
                 "STM038 not yet supported for e-file!"}),
    NameFromCase());

// A script without an end line within its first 601 lines is refused with
// the name from its line 0.
TEST(ScriptStopLoading, AScriptWithoutEndLineExceedsMaxhss) {
  RunFolder folder;
  PrepareReturn(folder, PrintData({}, kScheduleA), {});
  folder.Write("MEF2020/SCHA.hss", CrLf({"&cIRS1040ScheduleA", "AAmt", "1", "BAmt", "2", "CAmt",
                                         "3", "DAmt", "4", "&eIRS1040ScheduleA"}));
  ProgramRun run = RunProgram(folder);
  EXPECT_EQ(std::string(19, ' ') + "IRS1040ScheduleA exceeds maxhss ( 600 )!",
            ScreenRow(run.screen, 10));
  EXPECT_FALSE(folder.Exists("E-FBAK/R0001.XML"));
}

}  // namespace
}  // namespace mefgen::testing

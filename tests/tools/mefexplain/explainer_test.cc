// The explainer run on the bundled sample return, whole and broken the ways
// a newcomer breaks it: each break must be told with the file and line to
// mend, and the run folder must be left exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/tools/mefexplain/demo_folder.h"

namespace mefgen::testing {
namespace {

// Runs the explainer on the sample return, once with nothing changed and once for each way of
// breaking a single line, and compares its exit status and printed text with what is expected.
// Each row of kBreaks becomes one test, which installs the sample in a run folder of its own,
// swaps the line, runs the program and looks for the listed lines. The whole sample is held to its
// complete output instead, and a last test calls the program without a folder. Both sample tests
// take a snapshot of the folder before the run and compare it afterwards.
struct Break {
  const char* name;
  const char* file;  // relative to the run folder
  int line;          // 1-based
  // The whole line as the sample holds it, without its CR LF. ReplaceLine compares it in full, so
  // a part of the line does not match.
  const char* before;
  const char* after;
  // A lost or cut value does not by itself mean 1: the rows that shift a column or leave a field
  // unread still expect 0, while a value the schema refuses or a walk that stops expects 1.
  int exit_status;                // 0 passed, 1 refused or stopped
  // Each entry must match a printed line in full, leading spaces included. The numbers follow from
  // the break: with "365" in columns 24-26, a read that starts at 25 gives "65"; with "F26 1250"
  // the value sits in characters 5-8, so a read from character 6 gives "250".
  std::vector<std::string> told;  // lines the explainer must print
};

// clang-format off
const Break kBreaks[] = {
    {"WrongFieldNumber", "MEF2020/RET1040.hss", 15, "7", "77", 0,
     {"print data line 24, FORM 1040 PAGE 1, field 7 = 4697: read by no script",
      "MEF2020/RET1040.hss line 15: field 77 for TotalTaxAmt is not printed in RET1040 "
      "(print data lines 17-30)"}},
    {"StatementColumnStartsOneLate", "MEF2020/STM038.hss", 9, "24", "25", 0,
     {"MEF2020/STM038.hss line 9: FairRentalDaysCnt reads columns 25-26 of print data line 52 "
      "(STM038), which cuts the printed \"365\" (columns 24-26): read as \"65\""}},
    {"StatementColumnEndsOneEarly", "MEF2020/STM038.hss", 10, "26", "25", 0,
     {"MEF2020/STM038.hss line 10: FairRentalDaysCnt reads columns 24-25 of print data line 53 "
      "(STM038), which cuts the printed \"120\" (columns 24-26): read as \"12\""}},
    {"ValuePrintedOneColumnEarly", "PRDATA/R0001.TXT", 33, "F26  1250", "F26 1250", 0,
     {"print data line 33, SCHEDULE E PAGE 1, field 26: the value is read from character 6, "
      "which cuts the printed \"1250\" (characters 5-8): read as \"250\" "
      "(for TotalSupplementalIncomeAmt, MEF2020/SCHE.hss line 9)"}},
    {"FieldTheSchemaRefuses", "MEF2020/RETHDR.hss", 16, "30", "31", 1,
     {"Verdict: refused: Completed with 1 errors",
      "    XML line 11: <PrimarySSN>JOHN A&#60;SAMPLE</PrimarySSN>",
      "    from MEF2020/RETHDR.hss line 15 (PrimarySSN), value spec at line 16: field 31 of the "
      "return header, print data line 8 (E-FILE RETURN HEADER), characters 6-18",
      "print data line 7, E-FILE RETURN HEADER, field 30 = 400011234: read by no script"}},
    {"StrayValueSpecAtTheTopLevel", "MEF2020/RET1040.hss", 4, "WagesSalariesAndTipsAmt", "2", 1,
     {"Report unexpected error in line 9014 to Quarnby.",
      "The walk stopped at MEF2020/RET1040.hss line 4: no entry at the top level takes this line",
      "<IndividualReturnFilingStatusCd>1</IndividualReturnFilingStatusCd>"}},
    {"NoValueLineInsideAGroup", "MEF2020/FRM8863.hss", 5, "ModifiedAGIAmt", "&n", 1,
     {"FRM8863 line 4: \"&n\" is not allowed inside a group.",
      "The walk stopped at MEF2020/FRM8863.hss line 5: the walk cannot go on at this line"}},
    {"FormNumberMisprinted", "PRDATA/R0001.TXT", 36, "00000001FRM   8863     1           1",
     "00000001FRM   8864     1           1", 1,
     {"FRM8864 not yet supported for e-file!",
      "The walk stopped: MEF2020/FRM8864.hss does not exist; it is the script of document "
      "FRM8864 (print data line 36)"}},
};
// clang-format on

void PrintTo(const Break& broken, std::ostream* out) { *out << broken.name; }

// Holds no state; it only ties the rows of kBreaks to the test body below.
class BrokenSample : public ::testing::TestWithParam<Break> {};

TEST_P(BrokenSample, TellsTheFileAndLineToMend) {
  const Break& broken = GetParam();
  RunFolder folder;
  folder.InstallSampleReturn();
  // Must come before the snapshot, or the test's own edit would count as a change made by the run.
  ReplaceLine(folder, broken.file, broken.line, broken.before, broken.after);
  const auto before = FolderContents(folder);

  TimedRun run = RunExplainer(folder);

  // These two stop the test early, since the status and output checked below mean something only
  // for a program that started and finished.
  ASSERT_TRUE(run.started);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(broken.exit_status, run.exitStatus) << run.errors;
  // Holds for the rows that expect status 1 too: a refusal or a stopped walk is explained on
  // standard output, not on standard error.
  EXPECT_EQ("", run.errors);  // nothing but the explanation, and no sanitizer report
  // Only the presence of the lines is checked. Their order, and whatever else is printed, is left
  // open, so a new row needs to list just the lines its break causes.
  for (const std::string& line : broken.told) {
    EXPECT_TRUE(HasLine(run.output, line)) << "missing: " << line << "\n\n" << run.output;
  }
  EXPECT_EQ(before, FolderContents(folder));
}

INSTANTIATE_TEST_SUITE_P(Newcomer, BrokenSample, ::testing::ValuesIn(kBreaks), NameFromCase());

TEST(WholeSample, PassesWithOnlyTheUnreadSummaryFieldsToTell) {
  RunFolder folder;
  folder.InstallSampleReturn();
  const auto before = FolderContents(folder);

  TimedRun run = RunExplainer(folder);

  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(0, run.exitStatus) << run.errors;
  // The folder's path is the one part taken from the run; the rest is fixed text.
  const std::string expected = "Run folder: " + folder.path() +
                               "\n"
                               "Print data: PRDATA\\R0001.TXT\n"
                               "Return of: JOHN A<SAMPLE; filing status 1 (single)\n"
                               "Verdict: passed: Completed with 0 errors\n"
                               "\n"
                               "1. The validator's report\n"
                               "Completed with 0 errors\n"
                               "Schema folder: XUS2020/schemas\n"
                               "No rules folder (XUS2020/rules): business rules were not "
                               "checked\n"
                               "\n"
                               "2. Printed fields that no script line read\n"
                               "print data line 34, SCHEDULE E PAGE 1, field 570 = Rental "
                               "expenses: read by no script\n"
                               "print data line 56, RETURN SUMMARY, field 1 = 1503: read by no "
                               "script\n"
                               "\n"
                               "3. Script lines that asked for a field the document does not "
                               "print\n"
                               "    (none)\n"
                               "\n"
                               "4. Reads that cut a printed value\n"
                               "    (none)\n"
                               "\n"
                               "5. The error screen\n"
                               "    (none: the run reached the pre-transmission check)\n";
  EXPECT_SAME_TEXT(expected, run.output);
  EXPECT_EQ(before, FolderContents(folder));
}

TEST(ExplainerUsage, WithoutARunFolderItSaysHowToCallIt) {
  // Calls the program directly because RunExplainer puts a folder path in the arguments each time.
  // Status 2 keeps a wrong call apart from 0 for passed and 1 for refused or stopped.
  TimedRun run = RunTimed({BuildDir() + "/mefexplain"}, 10);
  EXPECT_EQ(2, run.exitStatus);
  EXPECT_EQ("usage: mefexplain RUNFOLDER [--html FILE]\n", run.errors);
}

}  // namespace
}  // namespace mefgen::testing

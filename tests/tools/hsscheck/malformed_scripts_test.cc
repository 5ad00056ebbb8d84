// The checker on copies of the sample's mapping scripts, each broken in one
// way a script author breaks scripts: it must name the file and the line to
// fix, and whether it is an error or a warning. Where the broken script ends
// a real run of the sample return, the run's error screen must show exactly
// the message the checker says it ends with.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/hsscheck/checker_fixture.h"
#include "tools/hsscheck/checker.h"

namespace mefgen::testing {
namespace {

using hsscheck::Finding;
using hsscheck::Severity;

// Tests the script checker with a table of scripts, each changed in a known way, and holds its
// predictions against real runs. A row names a sample script, the edits to it and the findings
// they must cause. Accepted rows must give no finding, and broken rows exactly the listed ones.
// Rows marked endsSampleRun also go through the whole program, whose error screen must show the
// message quoted in the checker's first finding. The three suites share CheckBroken, which edits a
// fresh copy and checks that script alone.
constexpr Severity kError = Severity::kError;
constexpr Severity kWarning = Severity::kWarning;

// One finding a row demands. Line and severity must match exactly, while the text need only occur
// somewhere in the message, so a row can quote just the telling part.
struct Expected {
  long line;
  Severity severity;
  std::string says;  // a part of the message
};

// A row of the tables below. Case fills it by position, so the order of the fields matters there.
struct MalformedCase {
  // Becomes part of the GoogleTest name, so it must be unique within its table and hold no blanks
  // or punctuation.
  std::string name;
  std::string script;  // the sample script that is broken
  std::vector<ScriptEdit> edits;
  std::vector<Expected> findings;
  // Separate from the severity: EndLineClosesNothing expects an error but leaves this false, so it
  // is not put through a run.
  bool endsSampleRun = false;  // the sample return's run ends on it
  // The name matters because some rules depend on it. A copy of FRM8863 saved as GRP3800 is
  // checked as the sub-script, and STM038 saved as STM001 as a statement of its own.
  std::string savedAs;         // the broken copy's name, when not the script's own
};

// Builds a row, with defaults for the two fields that many rows do not need. The braces below
// follow the field order of MalformedCase, so a field added or moved there must be added or moved
// here too.
MalformedCase Case(std::string name, std::string script, std::vector<ScriptEdit> edits,
                   std::vector<Expected> findings, bool ends_sample_run = false,
                   std::string saved_as = "") {
  return {std::move(name),     std::move(script), std::move(edits),
          std::move(findings), ends_sample_run,   std::move(saved_as)};
}

// Passed to the instantiations below, so that a test is listed under its case name, as in
// Sample/MalformedScript.IsReportedAtItsFileAndLine/NoEndLine, and not under an index that shifts
// when rows are added.
std::string NameOf(const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; }

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MalformedCase. Without it, a failure would show the parameter as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

// Used both to save the copy and to build the path a finding must carry, so the two cannot
// disagree.
std::string SavedName(const MalformedCase& c) { return c.savedAs.empty() ? c.script : c.savedAs; }

// The sample scripts with `c` applied; the broken script is checked alone.
std::vector<Finding> CheckBroken(const SampleScripts& scripts, const MalformedCase& c) {
  // The edit has to come first, since the checker reads the file from disk. The other sample
  // scripts stay beside the broken one, but only this path is passed to the checker.
  scripts.Edit(c.script, c.edits, SavedName(c));
  return hsscheck::CheckPaths({scripts.Path(SavedName(c))});
}

// The message a finding quotes from the error screen of a real run.
std::string QuotedRunEnding(const std::string& message) {
  // The opening quote belongs to the lead, so the quoted text starts right after it.
  const std::string lead = "the run ends with \"";
  const size_t start = message.find(lead);
  // A finding that quotes no ending gives an empty string, which the run test below rejects.
  if (start == std::string::npos) return std::string();
  const size_t from = start + lead.size();
  // The search for the closing quote runs from the end, so quotes inside the message survive: a
  // finding ending in the run ends with "Bad "x" here." gives Bad "x" here.
  return message.substr(from, message.rfind('"') - from);
}

// clang-format off
const std::vector<MalformedCase> kCases = {
    // The end line.
    Case("NoEndLine", "FRM8863", {Remove(30)},
     {{29, kError, "no end line \"&f\" within the first 601 lines"}}, true),
    Case("EndLineWithTrailingBlanks", "FRM8863", {Replace(30, "&f  ")},
     {{30, kError, "\"&f  \" is no end line"}}, true),
    Case("EndLinePastTheLimit", "RET1040", {Insert(26, std::vector<std::string>(580, "&n"))},
     {{607, kError, "the end line comes after the first 601 lines"}}, true),

    // Lines out of place at the top level.
    Case("BlankLineAtTheTopLevel", "RET1040", {Insert(4, {""})},
     {{4, kError, "a blank line cannot stand at the top level"}}, true),
    Case("SwappedElementAndSpec", "RET1040", {Replace(4, "2"), Replace(5, "WagesSalariesAndTipsAmt")},
     {{4, kError, "value spec \"2\", which no element takes,"},
      {6, kError, "\"TaxableInterestAmt\" stands where the value spec of element "
                  "\"WagesSalariesAndTipsAmt\" belongs"}}, true),
    Case("ValueSpecNoElementTakes", "RET1040", {Insert(4, {"7"})},
     {{4, kError, "value spec \"7\", which no element takes, cannot stand at the top level"}}, true),
    Case("AttributePairAfterTheHeaderLine", "RETHDR", {Insert(2, {"&aversionCd", "\"1\""})},
     {{2, kError, "the header's start tag takes no attributes"}}, true),
    Case("AttributePairAfterAMergedFormLine", "FRM8863", {Insert(2, {"&anoteCd", "\"A\""})},
     {{2, kError, "a later copy continues the first copy's element"}}),
    Case("EndLineClosesNothing", "RET1040", {Insert(26, {"&eExtraGrp"})},
     {{26, kError, "end line \"&eExtraGrp\" closes nothing"}}),
    Case("DocumentElementNeverClosed", "RET1040", {Remove(26)},
     {{26, kError, "the document element \"IRS1040\" is never closed"}}),
    Case("LineBeginningEndEndsTheWalkEarly", "RET1040", {Insert(10, {"&fin"})},
     {{10, kError, "ends the walk before the document element is closed on line 27"}}),
    Case("EntryAfterTheDocumentIsClosed", "RET1040", {Insert(27, {"ExtraAmt", "13"})},
     {{27, kError, "comes after the document element was closed on line 26"}}),

    // Value specs.
    Case("WordAsValueSpec", "RET1040", {Replace(5, "WORD")},
     {{5, kError, "\"WORD\" stands where the value spec of element \"WagesSalariesAndTipsAmt\""}},
     true),
    Case("ZeroAsValueSpec", "RET1040", {Replace(5, "0")},
     {{5, kError, "\"0\" is not a value spec"}}, true),
    Case("BlankValueSpecInAGroup", "FRM8863", {Insert(6, {""})},
     {{6, kError, "a blank line stands where the value spec of element \"ModifiedAGIAmt\""}},
     true),
    Case("ElementWithoutSpec", "FRM8863", {Remove(4)},
     {{4, kError, "\"ModifiedAGIAmt\" stands where the value spec of element "
                  "\"TentativeAmerOppCreditAmt\" belongs"}}, true),
    Case("UnknownCrossDocumentClass", "RET1040", {Replace(5, "&xFOO2")},
     {{5, kError, "cross-document class \"FOO\" is not RET, ATH, PMT or SUM"}}, true),
    Case("CrossDocumentLineWithoutField", "RET1040", {Replace(5, "&xRET")},
     {{5, kWarning, "names no field number"}}),
    Case("LiteralWithoutClosingQuote", "RETHDR", {Replace(3, "\"2021-02-15T10:30:00-05:00")},
     {{3, kWarning, "does not end with a double-quote character"}}),

    Case("LiteralWithABareAmpersand", "RETHDR", {Replace(3, "\"A&B\"")},
     {{3, kWarning, "holds \"<\" or an \"&\" that begins no character reference"}}),

    // Groups.
    Case("IgnoredLineInAGroup", "FRM8863", {Insert(5, {"&n"})},
     {{5, kError, "\"&n\" inside group \"RefundableAmerOppCreditGroup\""}}, true),
    Case("BlankLineInAGroup", "FRM8863", {Insert(5, {""})},
     {{5, kError, "a blank line cannot stand inside group \"RefundableAmerOppCreditGroup\""}},
     true),
    Case("AttributePairOutOfPlaceInAGroup", "FRM8863", {Insert(5, {"&anoteCd", "\"A\""})},
     {{5, kError, "attribute pair \"&anoteCd\", which follows no element"}}, true),
    Case("FifthGroupLevel", "FRM8863",
     {Insert(23, {"&cLevelFourGrp", "&cLevelFiveGrp", "LevelAmt", "24", "&eLevelFiveGrp",
                  "&eLevelFourGrp"})},
     {{24, kError, "group \"LevelFiveGrp\" would be level 5: groups nest at most 4 deep"}}, true),
    Case("GroupWithoutItsEndLine", "FRM8863", {Remove(16)},
     {{11, kError, "group \"StudentName\" has no end line \"&eStudentName\""}}),
    Case("GroupEndLineMistyped", "FRM8863", {Replace(16, "&eStudentNme")},
     {{16, kError, "end line \"&eStudentNme\" closes group \"StudentName\" (line 11)"}}),
    Case("GroupClosedByTheDocumentEndLine", "RET1040", {Insert(26, {"&cExtraGrp", "ExtraAmt", "12"})},
     {{26, kError, "group \"ExtraGrp\" has no end line \"&eExtraGrp\": the end line of "
                   "\"IRS1040\" (line 1) on line 29 closes it instead"}}),
    Case("GroupRunsToTheEndOfTheScript", "RET1040",
     {Insert(26, {"&cExtraGrp", "ExtraAmt", "13"}), Remove(29)},
     {{26, kError, "group \"ExtraGrp\" has no end line"}}, true),
    Case("GroupInsideAGroupOfTheSameName", "FRM8863",
     {Replace(20, "&cEducationalInstitutionGroup"), Replace(23, "&eEducationalInstitutionGroup")},
     {{19, kError, "the probe of group \"EducationalInstitutionGroup\" ends at line 23"}}),
    Case("GroupNamesNoElement", "FRM8863", {Replace(2, "&c")},
     {{2, kError, "group start line \"&c\" names no element"},
      {9, kError, "closes group \"\" (line 2)"}}),

    Case("CreditGroupWithoutInnerGroup", "FRM8863",
     {Replace(2, "&cGenBusCrOrEligSmllBusCrGrp"), Replace(9, "&eGenBusCrOrEligSmllBusCrGrp")},
     {{3, kError, "a later copy of the form opens the line after it in place of the group"}},
     false, "FRM3800"),
    Case("Form3800ProbeStopsAtAnInclude", "FRM8863", {Insert(3, {"&g", "12"})},
     {{2, kWarning, "the probe of group \"RefundableAmerOppCreditGroup\" stops at the include on "
                    "line 3"}}, false, "FRM3800"),

    // Attribute pairs.
    Case("AttributeValueNotASpec", "RET1040", {Insert(5, {"&anoteCd", "WORD"})},
     {{6, kError, "\"WORD\" stands where the value spec of attribute \"noteCd\" belongs"}}, true),
    Case("ReferenceNamesNoDocument", "RET1040", {Insert(5, {"&areferenceDocumentId", "&r"})},
     {{6, kWarning, "reference \"&r\" names no document"}}),

    // The sub-script, as a copy of a form script whose document line is a
    // group start line like any other.
    Case("SubScriptLineNotAGroupStart", "FRM8863", {Insert(30, {"StrayAmt", "12"})},
     {{30, kError, "\"StrayAmt\" stands where a group start line belongs"}}, false, "GRP3800"),
    Case("IncludeInsideTheSubScript", "FRM8863", {Insert(3, {"&g", "\"STM038\""})},
     {{3, kError, "an include inside GRP3800 brings in \"STM038\""}}, false, "GRP3800"),

    // Include entries.
    Case("FallbackBlockWithoutEndLine", "SCHE", {Remove(7)},
     {{4, kError, "fallback block \"&cPropertyRealEstAndRoyaltyGroup\" has no end line"}}, true),
    Case("IncludedScriptMissing", "SCHE", {Replace(3, "\"STM041\"")},
     {{3, kError, "has no STM041.hss"},
      {4, kWarning, "sees no value spec"}}),
    Case("IncludeWithTwoAttributePairs", "SCHE", {Insert(3, {"&afirstCd", "\"1\"", "&asecondCd", "\"2\""})},
     {{5, kError, "an include entry takes at most one attribute pair"}}, true),
    Case("IncludeWithoutSpec", "SCHE", {Remove(3)},
     {{3, kError, "\"&cPropertyRealEstAndRoyaltyGroup\" stands where the value spec of the "
                  "include entry belongs"},
      {3, kWarning, "sees no value spec"}}, true),

    // Statement scripts.
    Case("PositionNotANumber", "STM038", {Replace(4, "x")},
     {{4, kError, "\"x\" stands where the last position of field entry \"PropertyDesc\""}}),
    Case("PositionsRunBackwards", "STM038", {Replace(6, "22"), Replace(7, "3")},
     {{7, kError, "the last position 3 of field entry \"PropertyTypeOtherDesc\" comes before "
                  "its first position 22"}}),
    Case("EntryShortOfAPosition", "STM038", {Remove(3)},
     {{4, kError, "\"PropertyTypeOtherDesc\" stands where the last position of field entry "
                  "\"PropertyDesc\""}}),
    Case("EntryNotWhole", "STM038", {Remove(13)},
     {{11, kError, "field entry \"RentsReceivedAmt\" is not whole"}}),
    Case("ContainerNotClosed", "STM038", {Insert(5, {"&cRentalGrp"})},
     {{5, kError, "container \"RentalGrp\" has no end line \"&eRentalGrp\""}}),
    Case("ContainerEndMistyped", "STM038", {Insert(5, {"&cRentalGrp"}), Insert(15, {"&eRentalGroup"})},
     {{15, kError, "end line \"&eRentalGroup\" closes container \"RentalGrp\" (line 5)"}}),
    Case("ContainerEndClosesNothing", "STM038", {Insert(5, {"&eRentalGrp"})},
     {{5, kError, "end line \"&eRentalGrp\" closes no container"}}),
    Case("TwoContainerEndsInARow", "STM038",
     {Insert(5, {"&cOuterGrp", "&cInnerGrp"}), Insert(16, {"&eInnerGrp", "&eOuterGrp"})},
     {{17, kError, "end line \"&eOuterGrp\" right after an end line"}}),
    Case("AttributePairInAStatement", "STM038", {Insert(5, {"&anoteCd", "\"A\""})},
     {{5, kError, "attribute pair \"&anoteCd\" (a statement script has none)"}}),
    Case("StatementClosingLineMissing", "STM038", {Remove(14)},
     {{13, kError, "\"37\" is the last line before \"&f\""},
      {11, kError, "is not whole"}}),
    Case("OwnStatementOfOnlyItsDocumentLine", "STM038", {Remove(2, 13)},
     {{1, kError, "the statement script has no line after its document line"}}, false,
     "STM001"),
    Case("OwnStatementClosedUnderAnotherName", "STM038", {Replace(14, "&eRentalStatement")},
     {{14, kError, "closes the document element \"PropertyRealEstAndRoyaltyGroup\" under another "
                   "name"}}, false, "STM001"),

    // Warnings: legal, but almost always a mistake.
    Case("GroupProbeSeesNoValueSpec", "RET1040", {Insert(26, {"&cFlagGrp", "FlagCd", "\"X\"", "&eFlagGrp"})},
     {{26, kWarning, "the probe of group \"FlagGrp\" sees no value spec"}}),
    Case("BooleanSpecsTheSame", "FRM8863", {Replace(27, "25")},
     {{27, kWarning, "the \"true\" and the \"false\" spec of boolean element "
                     "\"PostSecondaryEducationInd\" are the same"}}),
    Case("BlankLineInAFallbackBlock", "SCHE", {Insert(5, {""})},
     {{5, kWarning, "blank line in a fallback block"}}),
    Case("TrailingBlankInAnElementName", "RET1040", {Replace(4, "WagesSalariesAndTipsAmt ")},
     {{4, kWarning, "trailing blank in the name \"WagesSalariesAndTipsAmt \""}}),
    Case("TrailingBlankInAGroupName", "FRM8863", {Replace(11, "&cStudentName ")},
     {{11, kWarning, "trailing blank in the name \"&cStudentName \""},
      {16, kError, "end line \"&eStudentName\" closes group \"StudentName \""}}),
    Case("IncludeOfNothing", "SCHE", {Replace(3, "\"NONE\"")},
     {{3, kWarning, "the include names \"NONE\", neither a statement nor GRP3800"},
      {4, kWarning, "sees no value spec"}}),
    Case("CheckBoxWithBothBoxesAtOnePosition", "STM038", {Insert(2, {"&bRentalInd", "40", "40"})},
     {{3, kWarning, "both boxes of check-box entry \"RentalInd\" are at position 40"}}),
    Case("EmptyScript", "RET1040", {Insert(1, {"&f"})},
     {{1, kWarning, "the script is empty"}}),
    Case("DocumentLineWithoutGroupStart", "RET1040", {Replace(1, "&xIRS1040"), Replace(26, "&eIRS1040")},
     {{1, kWarning, "the document line does not begin \"&c\""}}),
};
// clang-format on

// Shapes that look unusual but are sound: no finding at all.
// clang-format off
const std::vector<MalformedCase> kAcceptedCases = {
    Case("LiteralWithCharacterReferences", "RETHDR", {Replace(3, "\"A&#38;B&amp;C\"")}, {}),
    Case("IgnoredLineAtTheTopLevel", "RET1040", {Insert(4, {"&n"})}, {}),
    Case("AttributeWithAReference", "RET1040", {Insert(5, {"&areferenceDocumentId", "&rSTM038"})},
     {}),
    Case("IncludeThroughAField", "SCHE", {Replace(3, "26"), Replace(6, "26")}, {}),
    Case("ContainerAroundTwoEntries", "STM038",
     {Insert(5, {"&cRentalGrp"}), Insert(12, {"&eRentalGrp"})}, {}),
    Case("CheckBoxEntry", "STM038", {Insert(2, {"&bRentalInd", "40", "41"})}, {}),
    Case("EmbeddedStatementWithoutWrapper", "STM038", {Remove(1)}, {}),
    Case("StatementOfItsOwn", "STM038", {}, {}, false, "STM001"),
    Case("FormScriptAsTheSubScript", "FRM8863", {}, {}, false, "GRP3800"),
};
// clang-format on

class AcceptedScript : public ::testing::TestWithParam<MalformedCase> {};

// Compares the printed findings with an empty text instead of counting them, so a failure shows
// what the checker objected to. A warning fails the test just as an error does.
TEST_P(AcceptedScript, HasNoFinding) {
  SampleScripts scripts;
  EXPECT_EQ("", Printed(CheckBroken(scripts, GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Sample, AcceptedScript, ::testing::ValuesIn(kAcceptedCases), NameOf);

// An empty class of its own, because GoogleTest ties a table of parameters to the fixture class.
// Sharing AcceptedScript would send the broken rows through HasNoFinding as well.
class MalformedScript : public ::testing::TestWithParam<MalformedCase> {};

// Passes when the number of findings agrees and each listed finding turns up. The order in which
// the checker reports them plays no part here.
TEST_P(MalformedScript, IsReportedAtItsFileAndLine) {
  const MalformedCase& c = GetParam();
  SampleScripts scripts;
  const std::vector<Finding> findings = CheckBroken(scripts, c);
  // Attaches the actual findings to each failure below. The count check alone would show just two
  // numbers.
  SCOPED_TRACE(Printed(findings));

  // Catches findings the row does not list, which the loop below would pass over because it looks
  // only for the listed ones. A wrong count ends the test here.
  ASSERT_EQ(c.findings.size(), findings.size());
  for (const Expected& expected : c.findings) {
    bool found = false;
    for (const Finding& finding : findings) {
      // The file must be the copy under its saved name: a row saved as FRM3800 expects
      // FRM3800.hss, not FRM8863.hss. Once one finding has matched, the remaining comparisons are
      // skipped.
      found = found || (finding.file == scripts.Path(SavedName(c)) &&
                        finding.line == expected.line && finding.severity == expected.severity &&
                        finding.message.find(expected.says) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected at line " << expected.line << ": " << expected.says;
  }
}

// Takes the whole table, so the rows that end a run are checked here for their findings and again
// below for their message.
INSTANTIATE_TEST_SUITE_P(Sample, MalformedScript, ::testing::ValuesIn(kCases), NameOf);

// Picks the rows for the run suite out of kCases, so a new row joins it by setting endsSampleRun
// and no second table has to be kept in step. NoEndLine is taken, for example, and
// EndLineClosesNothing is not.
std::vector<MalformedCase> CasesThatEndTheSampleRun() {
  std::vector<MalformedCase> cases;
  for (const MalformedCase& c : kCases) {
    if (c.endsSampleRun) cases.push_back(c);
  }
  return cases;
}

// Row `row` (1-based) of a screen dump, without the indent of the error
// screen's text.
std::string ScreenText(const std::string& screen, int row) {
  size_t start = 0;
  // Steps over row - 1 line feeds, so row 1 needs no step and row 10 needs nine. A screen with
  // fewer rows leaves start at npos, which ends the loop and gives an empty text.
  for (int r = 1; r < row && start != std::string::npos; ++r) {
    start = screen.find('\n', start);
    // Moves from the line feed to the row after it. The test keeps npos from wrapping to 0, which
    // would restart the search at the first row.
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return std::string();
  // On a last row without a line feed, find gives npos; the count is then larger than what is
  // left, and substr stops at the end of the screen.
  const std::string line = screen.substr(start, screen.find('\n', start) - start);
  const size_t text = line.find_first_not_of(' ');
  // A row of blanks gives an empty text. Otherwise only the leading blanks go; trailing ones stay
  // and count in the comparison.
  return text == std::string::npos ? std::string() : line.substr(text);
}

// A third fixture class, tied to the filtered rows alone.
class MalformedScriptRun : public ::testing::TestWithParam<MalformedCase> {};

// Checks the broken script first and then runs the program in the same folder, so the checker and
// the run work on the same file.
TEST_P(MalformedScriptRun, EndsWithTheMessageTheCheckerNames) {
  const MalformedCase& c = GetParam();
  SampleScripts scripts;
  const std::vector<Finding> findings = CheckBroken(scripts, c);
  // Must be an assertion that ends the test, because calling front() on an empty vector is
  // undefined.
  ASSERT_FALSE(findings.empty());
  // Uses the first finding as the checker orders them, not as the row lists them. A row may
  // therefore set endsSampleRun only if that first finding quotes the run's ending.
  const std::string expected = QuotedRunEnding(findings.front().message);
  ASSERT_FALSE(expected.empty()) << findings.front().message;

  const RunFolder& folder = scripts.folder();
  const std::filesystem::path sample =
      std::filesystem::path(SourceDir()) / "tests/data/sample-return";
  // SampleScripts has already filled MEF2020, one script of it now broken, so what remains to be
  // copied from the sample is this file and the print data.
  std::filesystem::copy(sample / "CURFILE.TXT", folder.path() + "/CURFILE.TXT");
  std::filesystem::copy(sample / "PRDATA", folder.path() + "/PRDATA");
  folder.MakeHostFolders();
  // The validator reports no errors, so its report gives the run no reason to fail and the broken
  // script remains the cause under test.
  folder.WriteValidator("Completed with 0 errors");

  const ProgramRun run = RunProgram(folder);
  // The message stands on row 10, counted from 1, and must equal the checker's quotation in full.
  // The whole screen is printed on failure, since the text may have landed on another row.
  EXPECT_EQ(expected, ScreenText(run.screen, 10)) << run.screen;
  // Row 12 confirms that the run gave up its output, and did not merely show a message on the way.
  EXPECT_EQ("e-file output will NOT be generated.", ScreenText(run.screen, 12));
}

// The function returns a temporary vector, which is fine because ValuesIn copies the rows it is
// given.
INSTANTIATE_TEST_SUITE_P(Sample, MalformedScriptRun,
                         ::testing::ValuesIn(CasesThatEndTheSampleRun()), NameOf);

}  // namespace
}  // namespace mefgen::testing

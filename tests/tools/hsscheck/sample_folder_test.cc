// The sample's scripts pass cleanly, alone and as a whole MEF2020 folder;
// what only a whole folder shows: scripts that nothing reaches, statement
// kinds of the statement header table without a script, a missing return
// header script.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/hsscheck/checker_fixture.h"
#include "tools/hsscheck/checker.h"
#include "tools/hsscheck/record_kinds.h"

namespace mefgen::testing {
namespace {

using hsscheck::Finding;
using hsscheck::Severity;

// Runs the checker over a set of sample scripts and compares its findings by file, line, severity
// and message text. Each sample test builds its own SampleScripts, may write or remove scripts
// through it, and then passes single paths or the whole folder to CheckPaths. Findings are matched
// to scripts by path, so the tests take the expected paths from the same object that supplied the
// checked folder. A parameterised suite changes the sample case by case to show which scripts
// count as reached. The last test reads the demo folder in the source tree instead and changes
// nothing there.
const std::vector<std::string> kSampleScripts = {"FRM8863", "RET1040", "RETHDR", "SCHE", "STM038"};

// The findings about one file.
std::vector<Finding> FindingsOf(const std::vector<Finding>& findings, const std::string& file) {
  // Keeps the order in which the checker reported. The match is on the exact string, so the caller
  // must spell the path as the checker does: "a/SCHE" and "a//SCHE" would count as two files. No
  // match gives an empty list.
  std::vector<Finding> of;
  for (const Finding& finding : findings) {
    if (finding.file == file) of.push_back(finding);
  }
  return of;
}

TEST(SampleScripts, PassCleanlyEachAlone) {
  SampleScripts scripts;
  for (const std::string& name : kSampleScripts) {
    // A path given alone brings no finding about reach or about absent statement kinds, so even
    // STM038, which needs an including script in a folder run, must print nothing here.
    const std::vector<Finding> findings = hsscheck::CheckPaths({scripts.Path(name)});
    // Comparing printed text with "" instead of testing for emptiness makes a failure show the
    // findings themselves.
    EXPECT_EQ("", Printed(findings)) << name;
  }
}

TEST(SampleFolder, HasNoErrorAndNoUnreachedScript) {
  SampleScripts scripts;
  const std::vector<Finding> findings = hsscheck::CheckPaths({scripts.Folder()});
  // The folder run does yield warnings, one for each statement kind that lacks a script, so only
  // errors are ruled out for the folder as a whole. The loop below then asks for silence about the
  // sample's own files.
  EXPECT_FALSE(hsscheck::HasError(findings)) << Printed(findings);
  for (const std::string& name : kSampleScripts) {
    EXPECT_EQ("", Printed(FindingsOf(findings, scripts.Path(name))));
  }
}

// Every statement kind of the table without a script is named once, at the
// script it needs, and told whether a return with it or an include ends
// the run.
TEST(SampleFolder, NamesEveryStatementKindWithoutAScript) {
  SampleScripts scripts;
  const std::vector<Finding> findings = hsscheck::CheckPaths({scripts.Folder()});
  const std::vector<hsscheck::StatementKind> kinds = hsscheck::FederalStatementKinds();
  // Guards the rest of the test: with an empty table the loop would check nothing, and the
  // unsigned kinds.size() - 1 at the end would wrap round.
  ASSERT_GT(kinds.size(), 100u);
  for (const hsscheck::StatementKind& kind : kinds) {
    const std::vector<Finding> of = FindingsOf(findings, scripts.Path(kind.id));
    // The one kind in the table that the sample has a script for, so it must have no finding and
    // is the one taken off the total below.
    if (kind.id == "STM038") {
      EXPECT_TRUE(of.empty());
      continue;
    }
    // An assertion rather than an expectation, because of[0] is read next and must exist.
    ASSERT_EQ(1u, of.size()) << kind.id;
    EXPECT_EQ(1, of[0].line);
    EXPECT_EQ(Severity::kWarning, of[0].severity);
    EXPECT_NE(std::string::npos,
              of[0].message.find("statement kind " + kind.id + " (" + kind.schemaName + ")"));
    // ownDocument chooses the wording: a kind that is a document of its own is met by a return
    // that has the statement, any other kind by the include that brings it in.
    EXPECT_NE(std::string::npos,
              of[0].message.find(kind.ownDocument ? "a return with this statement"
                                                  : "an include that brings it in"))
        << of[0].message;
  }
  // Closes the gap the loop leaves: one finding for each kind but STM038 accounts for the whole
  // list, so a finding about any other file, such as an unreached script, would raise the count
  // and fail here.
  EXPECT_EQ(kinds.size() - 1, findings.size()) << Printed(findings);
}

// One change to a fresh sample folder and the scripts that must then be reported. With all three
// lists empty a case would describe the sample as it stands.
struct ReachCase {
  std::string name;
  std::vector<std::pair<std::string, std::vector<std::string>>> scripts;  // written or replaced
  std::vector<std::string> removed;
  // Compared as an ordered list, so names must stand in the order in which the checker reports
  // them, as with FRM9999 before STM041.
  std::vector<std::string> unreached;  // the scripts named as reached by nothing
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
std::string ReachName(const ::testing::TestParamInfo<ReachCase>& info) { return info.param.name; }

void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

// A shared body for STM041 and STM001, so that the cases using it differ only in the script's name
// and in what includes it.
const std::vector<std::string> kSmallStatement = {"&cRentalGrp", "RentAmt", "1", "9",
                                                  "&eRentalGrp"};
const std::vector<std::string> kSmallGroups = {"&cCreditGrp", "CreditAmt", "5", "&eCreditGrp"};

// clang-format off
const std::vector<ReachCase> kReachCases = {
    {"ScriptOfNoDocumentKind", {{"FRM9999", {"&cIRS9999", "OneAmt", "1", "&eIRS9999"}}}, {},
     {"FRM9999"}},
    {"ScriptOfTheSummary", {{"SUM", {"&cSummary", "OneAmt", "1", "&eSummary"}}}, {}, {"SUM"}},
    {"StatementInsideItsFormThatNoIncludeNames", {{"STM041", kSmallStatement}}, {}, {"STM041"}},
    {"StatementOfItsOwn", {{"STM001", kSmallStatement}}, {}, {}},
    {"StatementNamedByALiteralInclude",
     {{"STM041", kSmallStatement},
      {"SCHB", {"&cIRS1040ScheduleB", "&g", "\"STM041\"", "&eIRS1040ScheduleB"}}}, {}, {}},
    {"AnyStatementAndTheSubScriptThroughAFieldInclude",
     {{"STM041", kSmallStatement}, {"GRP3800", kSmallGroups},
      {"SCHB", {"&cIRS1040ScheduleB", "&g", "12", "&eIRS1040ScheduleB"}}}, {}, {}},
    {"SubScriptThatNothingIncludes", {{"GRP3800", kSmallGroups}}, {}, {"GRP3800"}},
    {"IncludeOfAnUnreachedScriptReachesNothing",
     {{"STM041", kSmallStatement},
      {"FRM9999", {"&cIRS9999", "&g", "\"STM041\"", "&eIRS9999"}}}, {}, {"FRM9999", "STM041"}},
    {"StatementNoLongerIncluded", {}, {"SCHE"}, {"STM038"}},
};
// clang-format on

class FolderReach : public ::testing::TestWithParam<ReachCase> {};

// Reach has to start from a script that is itself reached. In
// IncludeOfAnUnreachedScriptReachesNothing, FRM9999 names STM041 in an include, but nothing
// reaches FRM9999, so both are expected. When SCHB holds the same include, STM041 is reached and
// the expected list is empty.
TEST_P(FolderReach, NamesTheScriptsNothingReaches) {
  const ReachCase& c = GetParam();
  SampleScripts scripts;
  // Writing comes before removing, so a name given in both lists would end up removed.
  for (const auto& [name, lines] : c.scripts) scripts.folder().WriteScript(name, lines);
  for (const std::string& name : c.removed) std::filesystem::remove(scripts.Path(name));
  const std::vector<Finding> findings = hsscheck::CheckPaths({scripts.Folder()});

  std::vector<std::string> unreached;
  for (const Finding& finding : findings) {
    // Picks out the reach warnings by their opening words, since the same run also warns of
    // statement kinds without a script.
    if (finding.message.starts_with("nothing reaches this script")) {
      EXPECT_EQ(1, finding.line);
      EXPECT_EQ(Severity::kWarning, finding.severity);
      unreached.push_back(finding.file);
    }
  }
  std::vector<std::string> expected;
  for (const std::string& name : c.unreached) expected.push_back(scripts.Path(name));
  EXPECT_EQ(expected, unreached) << Printed(findings);
  // An unreached script is only a warning, and the scripts a case writes must not bring in errors
  // of their own.
  EXPECT_FALSE(hsscheck::HasError(findings)) << Printed(findings);
}

INSTANTIATE_TEST_SUITE_P(Sample, FolderReach, ::testing::ValuesIn(kReachCases), ReachName);

TEST(SampleFolder, WithoutTheReturnHeaderScriptIsAnError) {
  SampleScripts scripts;
  std::filesystem::remove(scripts.Path("RETHDR"));
  const std::vector<Finding> findings = hsscheck::CheckPaths({scripts.Folder()});
  // The error is filed under the path of the script that is gone, so the lookup works although no
  // such file exists.
  const std::vector<Finding> of = FindingsOf(findings, scripts.Path("RETHDR"));
  ASSERT_EQ(1u, of.size()) << Printed(findings);
  EXPECT_EQ(Severity::kError, of[0].severity);
  // The inner quotes are part of the text looked for: the message must quote the sentence whole.
  EXPECT_NE(std::string::npos, of[0].message.find("\"RETHDR not yet supported for e-file!\""));
}

// The demo's shared scripts, written for three returns, have no finding about
// any script they hold; the payment document's script is reached by its
// record class.
TEST(DemoFolder, ScriptsHaveNoFinding) {
  const std::string folder = SourceDir() + "/demo/MEF2020";
  const std::vector<Finding> findings = hsscheck::CheckPaths({folder});
  EXPECT_FALSE(hsscheck::HasError(findings)) << Printed(findings);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Built by hand from the same folder string given to CheckPaths, so that its spelling equals
    // finding.file. Warnings about scripts the folder lacks belong to other paths and are let
    // through.
    const std::string path = folder + "/" + entry.path().filename().string();
    EXPECT_EQ("", Printed(FindingsOf(findings, path))) << path;
  }
}

}  // namespace
}  // namespace mefgen::testing

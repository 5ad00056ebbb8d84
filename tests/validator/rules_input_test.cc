// Rules folders and rule files that must not let a return pass: each gives an
// error line naming the folder or the file, never a crash, a hang or a silent
// pass; and rules never read a file or reach the network.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/validator/validator_runner.h"

namespace mefvalidate::testing {
namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

const char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<sch:schema xmlns:sch=\"http://purl.oclc.org/dsdl/schematron\">\n"
    "<sch:ns prefix=\"efile\" uri=\"http://www.irs.gov/efile\"/>\n";

// A rules file with one rule on `context` whose assert has `attributes`.
std::string RuleFile(const std::string& context, const std::string& attributes,
                     const std::string& text = "The rule failed.") {
  return std::string(kHead) + "<sch:pattern id=\"p\"><sch:rule context=\"" + context + "\">\n" +
         "<sch:assert " + attributes + ">" + text + "</sch:assert>\n" +
         "</sch:rule></sch:pattern></sch:schema>\n";
}

// SampleReturn with `count` more elements inside the Form 8863 document.
std::string CrowdedReturn(int count) {
  // The elements go in without line breaks, so the lines of the sample return keep their numbers.
  // With 2000 of them a rule on '*' exceeds the limit of 1000 matches. With 900, three nested
  // counts over all elements need more than 900 x 900 x 900, or 729 million, steps, far too many
  // for the one second allowed.
  std::string content = SampleReturn();
  std::string many;
  for (int i = 0; i < count; ++i) many += "<Note/>";
  // The sample must contain this tag: if find came back with npos, insert would throw.
  content.insert(content.find("<ModifiedAGIAmt>"), many);
  return content;
}

// Planted in a file outside the rules folder; seeing it in the output would mean that a rule had
// read that file.
const char kSecret[] = "SECRET-d41d8c-CONTENT";

// One rules folder and the report it must lead to. The last three members have defaults, so most
// cases give only a name, files and expected lines.
struct RulesCase {
  const char* name;
  // May be listed in any order: FilesRunInPathOrder puts b/c.sch before a.sch and still expects A1
  // to be reported before C1, which shows that the validator orders the files itself.
  std::vector<std::pair<std::string, std::string>> files;  // under the rules folder: path, text
  // Must list every line in report order, since the number of lines is compared as well. Failed
  // asserts with the role alert come after the schema folder note and are not counted: with A1 and
  // C1 as rejects and D1 as an alert, the count is 2.
  Lines expected;  // each report line's beginning; {RULES} stands for the rules folder
  std::string content = SampleReturn();
  // Kept as text so that a value such as "soon" can be tried. The limit covers the folder as a
  // whole: in RuleThatNeverEnds the trivial b.sch is also reported as not finished, because a.sch
  // has used up the time.
  const char* timeout = nullptr;  // MEFVALIDATE_RULES_TIMEOUT
  bool rules_is_a_file = false;   // the rules folder is a file
};

// GoogleTest finds this function by its name and uses it to print the parameter; without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const RulesCase& c, std::ostream* out) { *out << c.name; }

class RulesInput : public ::testing::TestWithParam<RulesCase> {
 protected:
  TempFolder folder_;
};

TEST_P(RulesInput, GivesAnErrorLineNamingTheFile) {
  const RulesCase& c = GetParam();
  const fs::path rules = folder_.path / "rules";
  // Puts a plain file where the folder should be; such a case must have no rule files, as they
  // would be written beneath this path.
  if (c.rules_is_a_file) WriteFile(rules, "not a folder\n");
  for (const auto& [path, text] : c.files) WriteFile(rules / path, text);
  // One level above the rule files, so "../secret.txt" in a.sch points at a file that really
  // exists. A missing file would prove nothing.
  WriteFile(folder_.path / "secret.txt", std::string(kSecret) + "\n");
  fs::path file = folder_.path / "R0001.XML";
  WriteFile(file, c.content);
  RunOptions options{.schemas = TestSchemas() / "open", .rules = rules};
  // Set only when the case asks for it, so the others run with the default of RunOptions.
  if (c.timeout != nullptr) options.rules_timeout = c.timeout;
  ValidatorRun run = RunValidator(BareValidator(), {file.string()}, options);

  Lines expected;
  for (std::string line : c.expected) {
    // The folder is known only at run time, so each {RULES} in the expected text is replaced here;
    // 7 is the length of that mark. The search starts again from the front after each replacement
    // until none is left.
    for (size_t at = line.find("{RULES}"); at != std::string::npos; at = line.find("{RULES}")) {
      line.replace(at, 7, rules.string());
    }
    expected.push_back(line);
  }
  // Stops the test on a different number of lines, so the loop below cannot index past the end of
  // the report.
  ASSERT_EQ(run.lines.size(), expected.size()) << run.output;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Only the beginning must match, so a case can leave out the rest of a long parser message or
    // the path after "Schema folder: ".
    EXPECT_EQ(run.lines[i].substr(0, expected[i].size()), expected[i]) << run.output;
  }
  EXPECT_EQ(run.output.find(kSecret), std::string::npos);
  // Holds for every case, so each one must contain at least one error; a case with alerts alone
  // would not fit this test.
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.errors, "");
}

const std::string kFolderNote = "Schema folder: ";
// The usual last line of a case with a single error; cases with two errors spell theirs out.
const std::string kNoPass = "Completed with 1 errors";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RulesInput,
    ::testing::Values(
        RulesCase{"RulesFolderIsAFile", {},
                  {"Error: rules folder '{RULES}' is not a folder", kFolderNote, kNoPass},
                  SampleReturn(), nullptr, true},
        RulesCase{"NotWellFormed",
                  {{"a.sch", "<sch:schema xmlns:sch=\"http://purl.oclc.org/dsdl/schematron\">\n"
                             "<sch:pattern></sch:schema>"}},
                  {"Error: Rules {RULES}/a.sch line 2: Opening and ending tag mismatch",
                   "Error: Rules {RULES}/a.sch line 2: Premature end of data", kFolderNote,
                   "Completed with 2 errors"}},
        RulesCase{"NotSchematron",
                  {{"a.sch", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>"}},
                  {"Error: Rules {RULES}/a.sch: is not a Schematron schema (its root must be "
                   "'schema' in http://purl.oclc.org/dsdl/schematron)", kFolderNote, kNoPass}},
        RulesCase{"InvalidXPath",
                  {{"a.sch", RuleFile("efile:Return", "id=\"T1\" role=\"reject\" test=\"count(((\"")}},
                  {"Error: Rules {RULES}/a.sch: XPath error: Invalid expression",
                   "Error: Rules {RULES}/a.sch line 5: Failed to compile test expression count(((",
                   kFolderNote, "Completed with 2 errors"}},
        RulesCase{"ContextThatIsNotAPattern",
                  {{"a.sch", RuleFile("efile:Return[1]", "id=\"T1\" role=\"reject\" test=\"1\"")}},
                  {"Error: Rules {RULES}/a.sch line 4: Failed to compile context expression "
                   "efile:Return[1]", kFolderNote, kNoPass}},
        RulesCase{"FunctionThatDoesNotExist",
                  {{"a.sch", RuleFile("efile:Return", "id=\"T1\" role=\"alert\" "
                                                      "test=\"document('../secret.txt')\"")}},
                  {"Error: Rules {RULES}/a.sch: XPath error: Unregistered function", kFolderNote,
                   "Line 2: T1: The rule failed.", kNoPass}},
        RulesCase{"PatternWithoutId",
                  {{"a.sch", std::string(kHead) + "<sch:pattern><sch:rule context=\"efile:Return\">"
                             "<sch:assert id=\"T1\" role=\"reject\" test=\"0\">x</sch:assert>"
                             "</sch:rule></sch:pattern></sch:schema>"}},
                  {"Error: Rules {RULES}/a.sch line 4: each pattern needs an id", kFolderNote,
                   kNoPass}},
        RulesCase{"RuleWithoutId",
                  {{"a.sch", RuleFile("efile:Return", "role=\"reject\" test=\"1\"")}},
                  {"Error: Rules {RULES}/a.sch line 5: each assert needs an id, a role of 'reject' "
                   "or 'alert', and its text", kFolderNote, kNoPass}},
        RulesCase{"RuleWithAnotherRole",
                  {{"a.sch", RuleFile("efile:Return", "id=\"T1\" role=\"warning\" test=\"1\"")}},
                  {"Error: Rules {RULES}/a.sch line 5: each assert", kFolderNote, kNoPass}},
        RulesCase{"RuleWithoutText",
                  {{"a.sch", RuleFile("efile:Return", "id=\"T1\" role=\"reject\" test=\"1\"", " ")}},
                  {"Error: Rules {RULES}/a.sch line 5: each assert", kFolderNote, kNoPass}},
        RulesCase{"IncludeOfAnotherFile",
                  {{"a.sch", std::string(kHead) + "<sch:include href=\"../secret.txt\"/>"
                                                  "</sch:schema>"}},
                  {"Error: Rules {RULES}/a.sch line 4: 'include' would read another file; a rules "
                   "file must stand alone", kFolderNote, kNoPass}},
        RulesCase{"EntityNamingAFile",
                  {{"a.sch", "<!DOCTYPE sch:schema [<!ENTITY secret SYSTEM \"../secret.txt\">]>\n" +
                                 RuleFile("efile:Return", "id=\"T1\" role=\"reject\" test=\"0\"",
                                          "&secret;").substr(39)}},
                  {"Error: Rules {RULES}/a.sch: a document type declaration is not allowed in rules",
                   kFolderNote, kNoPass}},
        RulesCase{"RuleMatchingThousandsOfElements",
                  {{"a.sch", RuleFile("*", "id=\"T1\" role=\"alert\" test=\"1\"")}},
                  {"Error: Rules {RULES}/a.sch line 4: the rule context '*' matches more than 1000 "
                   "elements of the return; the rules of this file were not checked",
                   kFolderNote, kNoPass},
                  CrowdedReturn(2000)},
        RulesCase{"RuleThatNeverEnds",
                  {{"a.sch", RuleFile("efile:Return", "id=\"T1\" role=\"alert\" "
                                      "test=\"count(//*[count(//*[count(//*) &gt; 0]) &gt; 0]) &gt; 0\"")},
                   {"b.sch", RuleFile("efile:Return", "id=\"T2\" role=\"alert\" test=\"1\"")}},
                  {"Error: Rules {RULES}/a.sch: the rules did not finish within the 1 seconds "
                   "allowed for rules; they were stopped",
                   "Error: Rules {RULES}/b.sch: the rules did not finish", kFolderNote,
                   "Completed with 2 errors"},
                  CrowdedReturn(900), "1"},
        RulesCase{"TimeLimitThatIsNotANumber", {},
                  {"Error: MEFVALIDATE_RULES_TIMEOUT is 'soon'; it must be a number of seconds "
                   "from 1 to 86400", kFolderNote, kNoPass},
                  SampleReturn(), "soon"},
        RulesCase{"FilesRunInPathOrder",
                  {{"b/c.sch", RuleFile("efile:Return", "id=\"C1\" role=\"reject\" test=\"0\"")},
                   {"a.sch", RuleFile("efile:Return", "id=\"A1\" role=\"reject\" test=\"0\"")},
                   {"b/d.sch", RuleFile("efile:Return", "id=\"D1\" role=\"alert\" test=\"0\"")}},
                  {"Line 2: A1: The rule failed.", "Line 2: C1: The rule failed.", kFolderNote,
                   "Line 2: D1: The rule failed.", "Completed with 2 errors"}}),
    [](const ::testing::TestParamInfo<RulesCase>& info) { return info.param.name; });
// clang-format on

class RulesFolder : public ::testing::Test {
 protected:
  // Takes the rules path as it is, without creating it, so a test can name a folder that does not
  // exist.
  ValidatorRun Check(const fs::path& rules) {
    fs::path file = folder_.path / "R0001.XML";
    WriteFile(file, SampleReturn());
    return RunValidator(BareValidator(), {file.string()},
                        RunOptions{.schemas = TestSchemas() / "open", .rules = rules});
  }
  TempFolder folder_;
};

TEST_F(RulesFolder, MissingOrEmptyFolderIsSaid) {
  const fs::path missing = folder_.path / "missing";
  // Nothing has been created at this path. A folder that was asked for by name and is missing must
  // count as an error, because otherwise its rules would be skipped unnoticed.
  ValidatorRun named = Check(missing);
  ASSERT_EQ(named.lines.size(), 3u) << named.output;
  EXPECT_EQ(named.lines[0], "Error: rules folder '" + missing.string() +
                                "' named by MEFVALIDATE_RULES does not exist");

  const fs::path empty = folder_.path / "empty";
  fs::create_directories(empty);
  ValidatorRun run = Check(empty);
  ASSERT_EQ(run.lines.size(), 3u) << run.output;
  // An existing folder without rules still lets the return pass, but the report has to say that no
  // business rules were checked. On a pass the count comes first, so the note follows as the third
  // line.
  EXPECT_EQ(run.lines[0], "Completed with 0 errors");
  EXPECT_EQ(run.lines[2], "Rules folder " + empty.string() +
                              " holds no rule (.sch) files: business rules were not checked");
}

TEST_F(RulesFolder, UnreadableFolderIsAnError) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  const fs::path rules = folder_.path / "rules";
  // The rule would fail on the return, and it lies in a subfolder, so the rules folder itself
  // stays readable and only the search below it is blocked.
  WriteFile(rules / "sub" / "a.sch",
            RuleFile("efile:Return", "id=\"T1\" role=\"reject\" test=\"0\""));
  // Locked only after the rule has been written, since writing into the folder would no longer
  // work.
  fs::permissions(rules / "sub", fs::perms::none);
  ValidatorRun run = Check(rules);
  // Restored before the checks, because a failed ASSERT leaves the test at once and the subfolder
  // would stay locked, with its content out of reach for removal.
  fs::permissions(rules / "sub", fs::perms::owner_all);
  ASSERT_EQ(run.lines.size(), 3u) << run.output;
  // The message names the rules folder that was passed in, not the locked subfolder; only the
  // start is compared, so any detail after it is left open.
  EXPECT_EQ(run.lines[0].rfind("Error: cannot read rules folder '" + rules.string() + "'", 0), 0u);
}

}  // namespace
}  // namespace mefvalidate::testing

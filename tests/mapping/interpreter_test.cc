// The mapping interpreter on one-document returns: which simple elements,
// boolean elements and groups are written, and how, compared as whole XML
// files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/golden.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/test_return.h"

namespace mefgen::testing {
namespace {

// Runs the writer on a return with a single schedule page, once for each table entry, and compares
// the whole XML file it leaves with the expected one. An entry gives a mapping script, the page's
// field lines and the lines the document should come out as. The one parameterized test turns
// these into a run folder, writes the return there and sets the expected lines inside the fixed
// surrounding XML. The tables differ only in the rule they exercise, so a new rule needs an entry
// and no new test body. Entries share no state, since each run makes its own folder.
struct ScriptCase {
  // Kept as a pointer and not copied, so it must point to a string literal. NameFromCase makes the
  // test's name from it, and GoogleTest refuses two equal names within one suite.
  const char* name;
  std::string doc_name;  // "SCHA", "SCHB", ...: the schedule code comes after "SCH"
  // One script line per string, in the order the interpreter walks them. An element's name comes
  // first, then its attribute pairs, then its value spec: a field number or a quoted literal.
  std::vector<std::string> script;
  // Field lines placed under the page header. An empty list gives a page with no values, so each
  // field spec in the script finds nothing.
  std::vector<std::string> fields;
  // Only the lines inside ReturnData; the test supplies the rest of the file. Line order and
  // attribute order both count, because the comparison is on text.
  std::vector<std::string> expected_document;
};

// Carries no members or set-up of its own; it exists so that several tables can feed the same test
// body.
class InterpreterCase : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(InterpreterCase, WritesTheDocument) {
  const ScriptCase& c = GetParam();
  RunFolder folder;
  // The code after "SCH" goes into a three-character column, so doc_name needs at least three
  // characters and at most six. "SCHA" gives "A", padded to two blanks and "A". The header has to
  // be the page's first line, with the fields after it.
  std::vector<std::string> page = {ScheduleHeader(c.doc_name.substr(3))};
  page.insert(page.end(), c.fields.begin(), c.fields.end());
  // The script is stored under the same name that the page header yields, because a schedule is
  // written with the script of its document name. If the two differed, the run would look for
  // another script.
  PrepareReturn(folder, PrintData({}, {page}), {{c.doc_name, c.script}});

  WriterRun run = WriteReturnIn(folder);
  // Fatal on purpose: a run that ended on the error screen may have left no XML or only part of
  // it, and the screen's message tells more than a text difference would.
  ASSERT_FALSE(run.ended) << run.message;
  // The header lines are empty because the return header's script has no content. The document
  // count stays "1" even when the document comes out as nothing but its start and end tags.
  EXPECT_SAME_TEXT(ExpectedXml({}, "1", c.expected_document), run.xml);
}

// The element is called Doc because the scripts open with &cDoc, whatever doc_name says. The id is
// 1 as each return here holds one document. The case with attributes on the document element
// spells out its own start tag, since they belong inside it.
const char* const kDoc = "<Doc documentId=\"1\">";

// A missing value must still use up its spec line. In the first case field 7 is absent, so AAmt is
// dropped and the walk steps over "7" to BAmt, which takes 5 from field 8; stopping on "7" would
// read it as an element name. Attributes don't make an element: with field 7 absent, Amt is
// dropped although aCd has the literal "A". In the &fin case the walk stops before &eDoc, which is
// why the expected lines have no </Doc>.
INSTANTIATE_TEST_SUITE_P(
    Elements, InterpreterCase,
    ::testing::Values(
        ScriptCase{"an element without value is left out; the walk goes on after its spec",
                   "SCHA",
                   {"&cDoc", "AAmt", "7", "BAmt", "8", "&eDoc"},
                   {Field(8, "5")},
                   {kDoc, "<BAmt>5</BAmt>", "</Doc>"}},
        ScriptCase{"a value 0 is written",
                   "SCHA",
                   {"&cDoc", "AAmt", "7", "&eDoc"},
                   {Field(7, "0")},
                   {kDoc, "<AAmt>0</AAmt>", "</Doc>"}},
        ScriptCase{"an ignored line at the top level",
                   "SCHA",
                   {"&cDoc", "&n", "AAmt", "7", "&nanything", "&eDoc"},
                   {Field(7, "1")},
                   {kDoc, "<AAmt>1</AAmt>", "</Doc>"}},
        ScriptCase{"attributes: the empty one is left out, the others in order",
                   "SCHA",
                   {"&cDoc", "Amt", "&aaCd", "\"A\"", "&abCd", "9", "&acCd", "8", "7", "&eDoc"},
                   {Field(7, "5"), Field(8, "C")},
                   {kDoc, "<Amt aCd=\"A\" cCd=\"C\">5</Amt>", "</Doc>"}},
        ScriptCase{"an element with attributes is written only when its own spec has a value",
                   "SCHA",
                   {"&cDoc", "Amt", "&aaCd", "\"A\"", "7", "&eDoc"},
                   {},
                   {kDoc, "</Doc>"}},
        ScriptCase{"a top-level line beginning &f ends the walk",
                   "SCHA",
                   {"&cDoc", "AAmt", "7", "&fin", "BAmt", "7", "&eDoc"},
                   {Field(7, "1")},
                   {kDoc, "<AAmt>1</AAmt>"}},
        ScriptCase{"the document element takes its attributes after documentId",
                   "SCHA",
                   {"&cDoc", "&aaCd", "\"A\"", "&abCd", "8", "AAmt", "7", "&eDoc"},
                   {Field(7, "1")},
                   {"<Doc documentId=\"1\" aCd=\"A\">", "<AAmt>1</AAmt>", "</Doc>"}}),
    NameFromCase());

// The two lines after the name and its attributes are the true spec and the false spec. The
// field's own text is never printed: an "X" in field 1 gives true, an "X" in field 2 alone gives
// false. Both lines are used up whatever the outcome, so with neither field present the walk
// resumes at AAmt and writes 4 from field 3. The group cases repeat this because the result must
// be the same inside a group.
INSTANTIATE_TEST_SUITE_P(
    BooleanElements, InterpreterCase,
    ::testing::Values(
        ScriptCase{"the true spec wins; the false spec is not looked at",
                   "SCHA",
                   {"&cDoc", "&bInd", "1", "2", "&eDoc"},
                   {Field(1, "X"), Field(2, "X")},
                   {kDoc, "<Ind>true</Ind>", "</Doc>"}},
        ScriptCase{"the false spec",
                   "SCHA",
                   {"&cDoc", "&bInd", "1", "2", "AAmt", "3", "&eDoc"},
                   {Field(2, "X"), Field(3, "4")},
                   {kDoc, "<Ind>false</Ind>", "<AAmt>4</AAmt>", "</Doc>"}},
        ScriptCase{"neither spec: nothing, and the walk goes on after the false spec",
                   "SCHA",
                   {"&cDoc", "&bInd", "1", "2", "AAmt", "3", "&eDoc"},
                   {Field(3, "4")},
                   {kDoc, "<AAmt>4</AAmt>", "</Doc>"}},
        ScriptCase{"with an attribute at the top level",
                   "SCHA",
                   {"&cDoc", "&bInd", "&acd", "\"Q\"", "1", "2", "&eDoc"},
                   {Field(2, "X")},
                   {kDoc, "<Ind cd=\"Q\">false</Ind>", "</Doc>"}},
        ScriptCase{
            "inside a group, with an attribute",
            "SCHA",
            {"&cDoc", "&cGrp", "&bInd", "&acd", "\"Q\"", "1", "2", "AAmt", "3", "&eGrp", "&eDoc"},
            {Field(1, "X"), Field(3, "4")},
            {kDoc, "<Grp>", "<Ind cd=\"Q\">true</Ind>", "<AAmt>4</AAmt>", "</Grp>", "</Doc>"}},
        ScriptCase{"inside a group, neither spec",
                   "SCHA",
                   {"&cDoc", "&cGrp", "&bInd", "1", "2", "AAmt", "3", "&eGrp", "&eDoc"},
                   {Field(3, "4")},
                   {kDoc, "<Grp>", "<AAmt>4</AAmt>", "</Grp>", "</Doc>"}}),
    NameFromCase());

// A group is probed for a value before its start tag is written. A 0 doesn't count in the probe,
// nor does a literal attribute on the group: Grp with only field 1 = 0 is passed over, while BAmt
// at the top level still prints that same 0. Once another value makes the group, the zeros in it
// are written too, as with AAmt 0 beside BAmt 3. Any end line closes the innermost open group, so
// &eOther ends Inner and prints </Other>.
INSTANTIATE_TEST_SUITE_P(
    Groups, InterpreterCase,
    ::testing::Values(
        ScriptCase{"a group without any value is passed over, end line included",
                   "SCHA",
                   {"&cDoc", "&cGrp", "&agCd", "\"G\"", "AAmt", "7", "&eGrp", "BAmt", "8", "&eDoc"},
                   {Field(8, "2")},
                   {kDoc, "<BAmt>2</BAmt>", "</Doc>"}},
        ScriptCase{"an empty inner group is passed over and the outer one goes on",
                   "SCHA",
                   {"&cDoc", "&cOuter", "&cInner", "9", "&eInner", "AAmt", "1", "&eOuter", "&eDoc"},
                   {Field(1, "5")},
                   {kDoc, "<Outer>", "<AAmt>5</AAmt>", "</Outer>", "</Doc>"}},
        ScriptCase{"four levels, attributes on the group start tags",
                   "SCHA",
                   {"&cDoc", "&cL1", "&cL2", "&aa", "\"2\"", "&cL3", "&cL4", "&ab", "1", "AAmt",
                    "1", "&eL4", "&eL3", "BAmt", "2", "&eL2", "&eL1", "&eDoc"},
                   {Field(1, "5"), Field(2, "6")},
                   {kDoc, "<L1>", "<L2 a=\"2\">", "<L3>", "<L4 b=\"5\">", "<AAmt>5</AAmt>", "</L4>",
                    "</L3>", "<BAmt>6</BAmt>", "</L2>", "</L1>", "</Doc>"}},
        ScriptCase{
            "an end tag takes the name of the end line that stops the group",
            "SCHA",
            {"&cDoc", "&cOuter", "&cInner", "AAmt", "1", "&eOther", "&eOuter", "&eDoc"},
            {Field(1, "5")},
            {kDoc, "<Outer>", "<Inner>", "<AAmt>5</AAmt>", "</Other>", "</Outer>", "</Doc>"}},
        ScriptCase{"a group whose only value is 0 is passed over",
                   "SCHA",
                   {"&cDoc", "&cGrp", "AAmt", "1", "&eGrp", "BAmt", "1", "&eDoc"},
                   {Field(1, "0")},
                   {kDoc, "<BAmt>0</BAmt>", "</Doc>"}},
        ScriptCase{"a 0 before a real value does not stop the probe",
                   "SCHA",
                   {"&cDoc", "&cGrp", "AAmt", "1", "BAmt", "2", "&eGrp", "&eDoc"},
                   {Field(1, "0"), Field(2, "3")},
                   {kDoc, "<Grp>", "<AAmt>0</AAmt>", "<BAmt>3</BAmt>", "</Grp>", "</Doc>"}},
        ScriptCase{"a value found through a cross-document line makes the group",
                   "SCHA",
                   {"&cDoc", "&cGrp", "AAmt", "&xRET1", "&eGrp", "&eDoc"},
                   {Field(1, "7")},
                   {kDoc, "<Grp>", "<AAmt>7</AAmt>", "</Grp>", "</Doc>"}}),
    NameFromCase());

// Entries whose field the document does not print, one after another, and
// what follows such a run at the top level.
INSTANTIATE_TEST_SUITE_P(
    UnprintedRuns, InterpreterCase,
    ::testing::Values(
        ScriptCase{"a run, then an element with an attribute",
                   "SCHA",
                   {"&cDoc", "AAmt", "1", "BAmt", "2", "CAmt", "3", "DAmt", "&aa", "\"A\"", "4",
                    "EAmt", "5", "&eDoc"},
                   {Field(1, "5"), Field(4, "6")},
                   {kDoc, "<AAmt>5</AAmt>", "<DAmt a=\"A\">6</DAmt>", "</Doc>"}},
        ScriptCase{"a run, then a boolean element",
                   "SCHA",
                   {"&cDoc", "AAmt", "1", "BAmt", "2", "&bInd", "3", "4", "&eDoc"},
                   {Field(1, "5"), Field(4, "X")},
                   {kDoc, "<AAmt>5</AAmt>", "<Ind>false</Ind>", "</Doc>"}},
        ScriptCase{"runs on either side of a printed element, up to the end line",
                   "SCHA",
                   {"&cDoc", "AAmt", "1", "BAmt", "2", "CAmt", "3", "DAmt", "4", "&eDoc"},
                   {Field(1, "5"), Field(3, "7")},
                   {kDoc, "<AAmt>5</AAmt>", "<CAmt>7</CAmt>", "</Doc>"}},
        ScriptCase{"a run, then a group",
                   "SCHA",
                   {"&cDoc", "AAmt", "1", "BAmt", "2", "&cGrp", "CAmt", "3", "&eGrp", "&eDoc"},
                   {Field(1, "5"), Field(3, "7")},
                   {kDoc, "<AAmt>5</AAmt>", "<Grp>", "<CAmt>7</CAmt>", "</Grp>", "</Doc>"}},
        ScriptCase{
            "a run, then an element with a literal and one without a value",
            "SCHA",
            {"&cDoc", "AAmt", "1", "BAmt", "2", "CAmt", "\"L\"", "DAmt", "9", "EAmt", "3", "&eDoc"},
            {Field(1, "5"), Field(3, "7")},
            {kDoc, "<AAmt>5</AAmt>", "<CAmt>L</CAmt>", "<EAmt>7</EAmt>", "</Doc>"}}),
    NameFromCase());

// The document "SCHB" leaves out AccruedMarketDiscountAmt with the value 0
// when it has exactly one attribute pair, at the top level only.
INSTANTIATE_TEST_SUITE_P(
    AccruedMarketDiscount, InterpreterCase,
    ::testing::Values(
        ScriptCase{"one pair and 0 in SCHB: left out",
                   "SCHB",
                   {"&cDoc", "AccruedMarketDiscountAmt", "&acd", "\"X\"", "1", "&eDoc"},
                   {Field(1, "0")},
                   {kDoc, "</Doc>"}},
        ScriptCase{
            "one pair and a value other than 0",
            "SCHB",
            {"&cDoc", "AccruedMarketDiscountAmt", "&acd", "\"X\"", "1", "&eDoc"},
            {Field(1, "00")},
            {kDoc, "<AccruedMarketDiscountAmt cd=\"X\">00</AccruedMarketDiscountAmt>", "</Doc>"}},
        ScriptCase{"no pair",
                   "SCHB",
                   {"&cDoc", "AccruedMarketDiscountAmt", "1", "&eDoc"},
                   {Field(1, "0")},
                   {kDoc, "<AccruedMarketDiscountAmt>0</AccruedMarketDiscountAmt>", "</Doc>"}},
        ScriptCase{
            "two pairs",
            "SCHB",
            {"&cDoc", "AccruedMarketDiscountAmt", "&acd", "\"X\"", "&adCd", "\"Y\"", "1", "&eDoc"},
            {Field(1, "0")},
            {kDoc, "<AccruedMarketDiscountAmt cd=\"X\" dCd=\"Y\">0</AccruedMarketDiscountAmt>",
             "</Doc>"}},
        ScriptCase{"inside a group",
                   "SCHB",
                   {"&cDoc", "&cGrp", "OtherAmt", "2", "AccruedMarketDiscountAmt", "&acd", "\"X\"",
                    "1", "&eGrp", "&eDoc"},
                   {Field(1, "0"), Field(2, "7")},
                   {kDoc, "<Grp>", "<OtherAmt>7</OtherAmt>",
                    "<AccruedMarketDiscountAmt cd=\"X\">0</AccruedMarketDiscountAmt>", "</Grp>",
                    "</Doc>"}},
        ScriptCase{
            "another document",
            "SCHD",
            {"&cDoc", "AccruedMarketDiscountAmt", "&acd", "\"X\"", "1", "&eDoc"},
            {Field(1, "0")},
            {kDoc, "<AccruedMarketDiscountAmt cd=\"X\">0</AccruedMarketDiscountAmt>", "</Doc>"}}),
    NameFromCase());

}  // namespace
}  // namespace mefgen::testing

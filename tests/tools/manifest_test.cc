// The manifest and the package rules in-process: the manifest's XML, each rule
// that ties it to the return header with the message naming its subject, the
// entry-name rules, and the manifest schema that build/mefvalidate checks
// manifests against (the project's, and the IRS's own when it is here).
#include "tools/mefpack/manifest.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/tools/independent_checks.h"
#include "tests/tools/tool_runner.h"
#include "tools/mefpack/package_rules.h"

namespace {

// Starts from one good set of header facts and the manifest built from it, then breaks one thing
// at a time and compares the message that names the broken rule. The manifest rules and entry
// names are checked by direct calls that return a problem text, empty when all is well. The schema
// tests instead edit the manifest's XML as text, write it to a scratch folder and validate the
// file, first through mefvalidate and then, where the IRS schema is present, through libxml2. The
// good XML text below thus serves both as the expected output and as the raw material for the
// broken ones.
constexpr char kId[] = "1234562021046k2m9qz7";

// Returns a fresh copy, so a case may alter it freely. The originator's EFIN is left unset: the
// good manifest must pass without it, and EfinDiffersFromHeader sets it to bring the comparison
// into play.
ReturnHeaderFacts Header() {
  ReturnHeaderFacts header;
  header.return_type = "1040";
  header.tax_year = "2020";
  header.period_begin = "2020-01-01";
  header.period_end = "2020-12-31";
  header.primary_ssn = "400011234";
  return header;
}

// Compared byte for byte with ManifestXml's output and searched by the schema cases for the text
// they replace, so a change here has to be carried into Header(), kId and those cases.
const char kManifestXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<IRSSubmissionManifest xmlns=\"http://www.irs.gov/efile\" "
    "xmlns:efile=\"http://www.irs.gov/efile\">\n"
    "  <SubmissionId>1234562021046k2m9qz7</SubmissionId>\n"
    "  <EFIN>123456</EFIN>\n"
    "  <TaxYr>2020</TaxYr>\n"
    "  <GovernmentCd>IRS</GovernmentCd>\n"
    "  <FederalSubmissionTypeCd>1040</FederalSubmissionTypeCd>\n"
    "  <TaxPeriodBeginDt>2020-01-01</TaxPeriodBeginDt>\n"
    "  <TaxPeriodEndDt>2020-12-31</TaxPeriodEndDt>\n"
    "  <TIN>400011234</TIN>\n"
    "</IRSSubmissionManifest>\n";

TEST(Manifest, HoldsTheHeaderValuesInSchemaOrder) {
  Manifest manifest = ManifestFor(Header(), "123456", kId);
  EXPECT_EQ(ManifestXml(manifest), kManifestXml);
  EXPECT_EQ(ManifestProblem(manifest, Header()), "");
}

// One manifest or header value changed, and the message that names it.
struct ManifestCase {
  const char* name;
  // Gets both sides because some rules compare them. Most cases change one side;
  // PeriodNotTheCalendarYear moves the end date to 2021-06-30 in both, so that they agree and the
  // calendar-year rule is the one that speaks.
  std::function<void(Manifest&, ReturnHeaderFacts&)> change;
  // The whole message, compared exactly. It also fixes which rule speaks first: TIN 4000112345
  // both has ten digits and differs from the header's SSN, and the digit count is what must be
  // reported.
  const char* problem;
};

// Failures name the case, not its bytes.
void PrintTo(const ManifestCase& c, std::ostream* os) { *os << c.name; }

class ManifestRuleTest : public ::testing::TestWithParam<ManifestCase> {};

TEST_P(ManifestRuleTest, BrokenRuleIsNamed) {
  ReturnHeaderFacts header = Header();
  // kId has to suit the EFIN given here: its first six digits are 123456, and its 20 characters
  // are 13 digits followed by seven lower-case letters or digits, the pattern quoted in the
  // messages.
  Manifest manifest = ManifestFor(header, "123456", kId);
  // Runs after the manifest is built, so a changed header value does not flow into the manifest
  // and the two really differ.
  GetParam().change(manifest, header);
  EXPECT_EQ(ManifestProblem(manifest, header), GetParam().problem);
}

// clang-format off
const ManifestCase kManifestCases[] = {
    {"TinDiffersFromPrimarySsn", [](Manifest&, ReturnHeaderFacts& h) { h.primary_ssn = "400011235"; },
     "manifest TIN 400011234 differs from PrimarySSN 400011235"},
    {"HeaderWithoutPrimarySsn", [](Manifest&, ReturnHeaderFacts& h) { h.primary_ssn.reset(); },
     "manifest TIN 400011234 differs from PrimarySSN, which the return header lacks"},
    {"TinNotNineDigits", [](Manifest& m, ReturnHeaderFacts&) { m.tin = "4000112345"; },
     "manifest TIN '4000112345' is not nine digits"},
    {"EfinDiffersFromHeader", [](Manifest&, ReturnHeaderFacts& h) { h.originator_efin = "654321"; },
     "manifest EFIN 123456 differs from the return header's EFIN 654321"},
    {"EfinNotSixDigits", [](Manifest& m, ReturnHeaderFacts&) { m.efin = "12345"; },
     "manifest EFIN '12345' is not six digits"},
    {"IdNotFromTheEfin", [](Manifest& m, ReturnHeaderFacts&) { m.efin = "654321"; },
     "manifest SubmissionId 1234562021046k2m9qz7 does not begin with its EFIN 654321"},
    {"IdUpperCase", [](Manifest& m, ReturnHeaderFacts&) { m.submission_id = "1234562021046K2M9QZ7"; },
     "manifest SubmissionId '1234562021046K2M9QZ7' does not match [0-9]{13}[a-z0-9]{7}"},
    {"IdTooShort", [](Manifest& m, ReturnHeaderFacts&) { m.submission_id.pop_back(); },
     "manifest SubmissionId '1234562021046k2m9qz' does not match [0-9]{13}[a-z0-9]{7}"},
    {"TaxYearDiffers", [](Manifest&, ReturnHeaderFacts& h) { h.tax_year = "2021"; },
     "manifest TaxYr 2020 differs from TaxYr 2021"},
    {"TaxYearNotAYear", [](Manifest& m, ReturnHeaderFacts&) { m.tax_year = "0202"; },
     "manifest TaxYr '0202' is not a year of four digits"},
    {"PeriodBeginDiffers", [](Manifest&, ReturnHeaderFacts& h) { h.period_begin = "2020-01-02"; },
     "manifest TaxPeriodBeginDt 2020-01-01 differs from TaxPeriodBeginDt 2020-01-02"},
    {"PeriodEndDiffers", [](Manifest&, ReturnHeaderFacts& h) { h.period_end = "2020-12-30"; },
     "manifest TaxPeriodEndDt 2020-12-31 differs from TaxPeriodEndDt 2020-12-30"},
    {"PeriodNotTheCalendarYear",
     [](Manifest& m, ReturnHeaderFacts& h) { m.period_end = "2021-06-30"; h.period_end = "2021-06-30"; },
     "manifest tax period 2020-01-01 to 2021-06-30 is not the calendar year 2020 (2020-01-01 to 2020-12-31)"},
    {"ReturnTypeNot1040", [](Manifest&, ReturnHeaderFacts& h) { h.return_type = "1040NR"; },
     "manifest FederalSubmissionTypeCd 1040 differs from ReturnTypeCd 1040NR"},
    {"SubmissionTypeNot1040", [](Manifest& m, ReturnHeaderFacts&) { m.submission_type = "990"; },
     "manifest FederalSubmissionTypeCd '990' is not 1040"},
    {"GovernmentNotIrs", [](Manifest& m, ReturnHeaderFacts&) { m.government = "CAST"; },
     "manifest GovernmentCd 'CAST' is not IRS"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rules, ManifestRuleTest, ::testing::ValuesIn(kManifestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryNames, ThePackagesOwnAndTidyAttachmentNamesPass) {
  // Covers the edges of what is allowed: several single dots, digits, and the marks '-', '_', '~',
  // '+' and '='. The cases further down hold the characters that are refused.
  for (const char* name : {"manifest/manifest.xml", "xml/submission.xml", "attachment/scan-1.pdf",
                           "attachment/w2_2020.pdf", "attachment/a.b.c", "attachment/x~y+z=1"})
    EXPECT_EQ(EntryNameProblem(name), "") << name;
  // 60 letters and ".pdf" make 64 bytes, exactly the limit, so this must pass; the 65-byte name is
  // tested further down.
  EXPECT_EQ(AttachmentNameProblem(std::string(60, 'a') + ".pdf"), "");
}

struct NameCase {
  const char* name;
  // The full path inside the package, not just the last part, since rules such as the empty part
  // between separators concern the whole path.
  std::string entry;
  // Shows how an odd byte is printed as well: a tab and a delete character appear as '?', while
  // the byte E9 is expected unchanged in the message.
  const char* problem;
};

// Failures name the case, not its bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class EntryNameTest : public ::testing::TestWithParam<NameCase> {};

// One message is expected for each name even where two rules could apply: "attachment/../x.pdf" is
// reported for its '..', and an empty name has a message of its own instead of the one for an
// empty part.
TEST_P(EntryNameTest, BrokenRuleIsNamed) {
  EXPECT_EQ(EntryNameProblem(GetParam().entry), GetParam().problem);
}

// clang-format off
const NameCase kNameCases[] = {
    {"UpperCase",     "attachment/Scan.pdf",  "entry name 'attachment/Scan.pdf' is not lower case"},
    {"Blank",         "attachment/a b.pdf",   "entry name 'attachment/a b.pdf' has a blank or a character that is not printable ASCII"},
    {"Tab",           "attachment/a\tb.pdf",  "entry name 'attachment/a?b.pdf' has a blank or a character that is not printable ASCII"},
    {"Delete",        "attachment/a\x7F.pdf", "entry name 'attachment/a?.pdf' has a blank or a character that is not printable ASCII"},
    {"Latin1",        "attachment/\xE9.pdf",  "entry name 'attachment/\xE9.pdf' has a blank or a character that is not printable ASCII"},
    {"DoubleDot",     "attachment/../x.pdf",  "entry name 'attachment/../x.pdf' contains '..'"},
    {"Semicolon",     "attachment/a;b",       "entry name 'attachment/a;b' contains ';'"},
    {"Pipe",          "attachment/a|b",       "entry name 'attachment/a|b' contains '|'"},
    {"Brackets",      "attachment/a[1]",      "entry name 'attachment/a[1]' contains '['"},
    {"Angle",         "attachment/a<b",       "entry name 'attachment/a<b' contains '<'"},
    {"Caret",         "attachment/a^b",       "entry name 'attachment/a^b' contains '^'"},
    {"Backquote",     "attachment/a`b",       "entry name 'attachment/a`b' contains '`'"},
    {"Ampersand",     "attachment/a&b",       "entry name 'attachment/a&b' contains '&'"},
    {"DoubleQuote",   "attachment/a\"b",      "entry name 'attachment/a\"b' contains '\"'"},
    {"Colon",         "attachment/c:x",       "entry name 'attachment/c:x' contains ':'"},
    {"Question",      "attachment/a?",        "entry name 'attachment/a?' contains '?'"},
    {"Star",          "attachment/*.pdf",     "entry name 'attachment/*.pdf' contains '*'"},
    {"EmptyPart",     "attachment//a.pdf",    "entry name 'attachment//a.pdf' has an empty part between its '/' separators"},
    {"LeadingSlash",  "/attachment/a.pdf",    "entry name '/attachment/a.pdf' has an empty part between its '/' separators"},
    {"Empty",         "",                     "an entry name is empty"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rules, EntryNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryNames, AttachmentNamesAreAtMost64Bytes) {
  // One byte over the limit: 61 letters and four for ".pdf" make 65. The message gives the true
  // length but shows only the start of the name, followed by dots.
  EXPECT_EQ(AttachmentNameProblem(std::string(61, 'a') + ".pdf"),
            "attachment name 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...' is longer than 64 "
            "bytes (65)");
}

// The manifest schema the project ships, alone in its folder, through the
// project's validator: the manifest passes, and a manifest that breaks one of
// its types or its order does not (so the check is real).
struct SchemaCase {
  const char* name;
  // Must occur in kManifestXml, and its first occurrence is the one replaced. The angle brackets
  // in ">1040<" tie the match to the element's whole content.
  const char* from;  // text of the good manifest
  // May be empty beside a non-empty from, which deletes the text: TinMissing takes out the whole
  // TIN line that way.
  const char* to;    // what it becomes; "" for none: the good manifest
  // Text that must appear somewhere in the report, here the name of the element at fault. Empty
  // marks the case that has to pass.
  const char* error;
};

// Failures name the case, not its bytes.
void PrintTo(const SchemaCase& c, std::ostream* os) { *os << c.name; }

class ManifestSchemaTest : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(ManifestSchemaTest, MefvalidateChecksManifestAgainstProjectSchema) {
  const SchemaCase& c = GetParam();
  std::string xml = kManifestXml;
  // The test on from leaves the good manifest untouched. If from were not found, find would return
  // npos and replace would throw, so a case that no longer fits the XML fails instead of
  // validating an unchanged manifest.
  if (*c.from != '\0') xml.replace(xml.find(c.from), std::string(c.from).size(), c.to);
  ScratchFolder scratch;
  WriteFile(scratch.path / "manifest.xml", xml);
  ToolRun run =
      RunMefvalidate(scratch.path / "manifest.xml", SourceDir() / "tools/mefpack/schemas");
  std::vector<std::string> lines = Lines(run.out);
  // Has to stop the test, since lines.front() below needs at least one line; the tool's error
  // stream then says why there was no output.
  ASSERT_FALSE(lines.empty()) << run.err;
  if (*c.error == '\0') {
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(lines.front(), "Completed with 0 errors") << run.out;
    return;
  }
  // Exit status 1 and the element's name are both required, so a refusal for some other reason
  // does not pass for the expected one. In OutOfOrder each value is valid and only the sequence is
  // wrong: TaxYr stands where EFIN belongs, and the report must name TaxYr.
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.out.find(c.error), std::string::npos) << run.out;
}

// clang-format off
const SchemaCase kSchemaCases[] = {
    {"Good",              "", "", ""},
    {"TinEightDigits",    "<TIN>400011234", "<TIN>40001123", "TIN"},
    {"IdUpperCase",       "2021046k2m9qz7", "2021046K2M9QZ7", "SubmissionId"},
    {"EfinFiveDigits",    "<EFIN>123456", "<EFIN>12345", "EFIN"},
    {"SubmissionType990", ">1040<", ">990<", "FederalSubmissionTypeCd"},
    {"GovernmentState",   ">IRS<", ">CAST<", "GovernmentCd"},
    {"DateNotADate",      "2020-12-31", "2020-12-32", "TaxPeriodEndDt"},
    {"TinMissing",        "  <TIN>400011234</TIN>\n", "", "TIN"},
    {"OutOfOrder",        "  <EFIN>123456</EFIN>\n  <TaxYr>2020</TaxYr>\n",
                          "  <TaxYr>2020</TaxYr>\n  <EFIN>123456</EFIN>\n", "TaxYr"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Manifests, ManifestSchemaTest, ::testing::ValuesIn(kSchemaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ManifestSchema, IrsManifestSchemaAcceptsTheManifest) {
  // The schema lies outside the checkout, so its absence skips the test rather than failing it.
  if (!fs::exists(IrsAttachmentsSchema()))
    GTEST_SKIP() << IrsAttachmentsSchema() << " is not on this machine";
  ScratchFolder scratch;
  WriteFile(scratch.path / "manifest.xml", kManifestXml);
  EXPECT_EQ(SchemaErrors(scratch.path / "manifest.xml", IrsAttachmentsSchema()), "");
  std::string bad = kManifestXml;
  // 14 is the length of "<TIN>400011234", five characters of tag and nine digits; it must change
  // along with the text searched for. The result is a TIN of eight digits.
  bad.replace(bad.find("<TIN>400011234"), 14, "<TIN>40001123");
  WriteFile(scratch.path / "bad.xml", bad);
  // The counterpart of the check above: an empty result for the good manifest means something only
  // if the same schema also turns a bad one down.
  EXPECT_NE(SchemaErrors(scratch.path / "bad.xml", IrsAttachmentsSchema()), "");
}

}  // namespace

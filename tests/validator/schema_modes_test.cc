// Validation against a schema folder: the whole return against an envelope
// schema, or document by document with the envelope checked by the validator
// itself; and schema folders that must not let a return pass.
#include <gtest/gtest.h>

#include <string>

#include "tests/validator/validator_runner.h"

namespace mefvalidate::testing {
namespace {

namespace fs = std::filesystem;

const char kBadWagesError[] =
    "Line 12: Element '{http://www.irs.gov/efile}WagesSalariesAndTipsAmt': '50000.5' is not a "
    "valid value of the atomic type '{http://www.irs.gov/efile}USAmountType'.";

using Lines = std::vector<std::string>;

std::string SchemaFolderNote(const fs::path& folder) { return "Schema folder: " + folder.string(); }

// Check() writes the return to the same file on each call, so a test can check several contents in
// turn; each run sees only the latest.
class ValidatorSchemas : public ::testing::Test {
 protected:
  fs::path WriteReturn(std::string_view content) {
    fs::path file = folder_.path / "E-FBAK" / "R0001.XML";
    WriteFile(file, content);
    return file;
  }
  ValidatorRun Check(std::string_view content, const fs::path& schemas) {
    return RunValidator(BareValidator(), {WriteReturn(content).string()}, schemas);
  }
  TempFolder folder_;
};

// In a failing run the errors come first, then the folder note, and the count line last. Findings
// appear in `lines` and in the exit status, while `errors` stays empty even when the return is
// refused.
TEST_F(ValidatorSchemas, EnvelopeSchemaChecksTheWholeReturn) {
  const fs::path schemas = TestSchemas() / "envelope";
  ValidatorRun pass = Check(SampleReturn(), schemas);
  EXPECT_EQ(pass.lines, PassedWithoutRules(schemas));
  EXPECT_EQ(pass.exit_status, 0);
  EXPECT_EQ(pass.errors, "");

  ValidatorRun fail = Check(SampleReturn("12345678", "50000.5"), schemas);
  EXPECT_EQ(fail.lines, (Lines{kBadSsnError, kBadWagesError, SchemaFolderNote(schemas),
                               "Completed with 2 errors"}));
  EXPECT_EQ(fail.exit_status, 1);
  EXPECT_EQ(fail.errors, "");
}

TEST_F(ValidatorSchemas, EnvelopeSchemaRefusesWhatItDoesNotDeclare) {
  std::string content = SampleReturn();
  content.replace(content.find("<ModifiedAGIAmt>"), 0, "<Stray/>");
  ValidatorRun run = Check(content, TestSchemas() / "envelope");
  ASSERT_EQ(run.lines.size(), 3u) << run.output;
  EXPECT_EQ(run.lines[0].rfind("Line 15: Element '{http://www.irs.gov/efile}Stray'", 0), 0u);
  EXPECT_EQ(run.lines[2], "Completed with 1 errors");
}

// The same two returns as in the envelope test must give the same lines here. Errors therefore
// carry line numbers of the whole file, although header and forms are checked separately.
TEST_F(ValidatorSchemas, DocumentSchemasCheckEachDocument) {
  // On a pass the count line stays first: the generator reads only that line.
  const fs::path schemas = TestSchemas() / "forms";
  ValidatorRun pass = Check(SampleReturn(), schemas);
  EXPECT_EQ(pass.lines, PassedWithoutRules(schemas));
  EXPECT_EQ(pass.exit_status, 0);

  ValidatorRun fail = Check(SampleReturn("12345678", "50000.5"), schemas);
  EXPECT_EQ(fail.lines, (Lines{kBadSsnError, kBadWagesError, SchemaFolderNote(schemas),
                               "Completed with 2 errors"}));
  EXPECT_EQ(fail.exit_status, 1);
  EXPECT_EQ(fail.errors, "");
}

// A return around the generator's header and Form 1040 (lines 3 and 4), with
// `before_data` between the header and ReturnData and `in_data` after the
// Form 1040 inside ReturnData.
std::string Envelope(std::string_view before_data, std::string_view in_data) {
  return Crlf({R"(<?xml version="1.0" encoding="utf-8"?>)",
               R"(<Return xmlns="http://www.irs.gov/efile" returnVersion="2020v5.2">)",
               R"(<ReturnHeader binaryAttachmentCnt="0"><TaxYr>2020</TaxYr>)"
               "<Filer><PrimarySSN>123456789</PrimarySSN></Filer></ReturnHeader>",
               before_data, R"(<ReturnData documentCnt="1">)",
               "<IRS1040 documentId=\"1\"><IndividualReturnFilingStatusCd>1"
               "</IndividualReturnFilingStatusCd></IRS1040>",
               in_data, "</ReturnData>", "</Return>"});
}

// One return that document mode must refuse. `name` also becomes the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct EnvelopeCase {
  const char* name;
  std::string content;
  Lines errors;  // the error lines, before the folder note and the count line
};

// GoogleTest finds this by argument-dependent lookup and prints the short name instead of the
// whole return.
void PrintTo(const EnvelopeCase& c, std::ostream* out) { *out << c.name; }

class DocumentModeEnvelope : public ::testing::TestWithParam<EnvelopeCase> {
 protected:
  TempFolder folder_;
};

// The form schemas do not declare Return, so the errors about the envelope come from the
// validator's own checks. The count line is derived from the number of listed errors, and exit
// status 1 is expected throughout, so a case needs at least one error.
TEST_P(DocumentModeEnvelope, RefusesWhatNoSchemaChecks) {
  const EnvelopeCase& c = GetParam();
  const fs::path schemas = TestSchemas() / "forms";
  fs::path file = folder_.path / "R0001.XML";
  WriteFile(file, c.content);
  ValidatorRun run = RunValidator(BareValidator(), {file.string()}, schemas);
  Lines expected = c.errors;
  expected.push_back(SchemaFolderNote(schemas));
  expected.push_back("Completed with " + std::to_string(c.errors.size()) + " errors");
  EXPECT_EQ(run.lines, expected) << run.output;
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.errors, "");
}

const char kOtherNamespace[] =
    "is not in the namespace http://www.irs.gov/efile; it was not checked";

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentModeEnvelope,
    ::testing::Values(
        EnvelopeCase{
            "ForeignRoot",
            Crlf({R"(<?xml version="1.0" encoding="utf-8"?>)", R"(<Return xmlns="urn:other"/>)"}),
            {"Line 2: the root element is not 'Return' in the namespace "
             "http://www.irs.gov/efile"}},
        EnvelopeCase{"NoReturnData",
                     Crlf({R"(<?xml version="1.0" encoding="utf-8"?>)",
                           R"(<Return xmlns="http://www.irs.gov/efile">)",
                           R"(<ReturnHeader binaryAttachmentCnt="0"><TaxYr>2020</TaxYr>)"
                           "<Filer><PrimarySSN>123456789</PrimarySSN></Filer></ReturnHeader>",
                           "</Return>"}),
                     {"Line 2: Return has no ReturnData element"}},
        EnvelopeCase{"NoReturnHeader",
                     Crlf({R"(<?xml version="1.0" encoding="utf-8"?>)",
                           R"(<Return xmlns="http://www.irs.gov/efile"><ReturnData/></Return>)"}),
                     {"Line 2: Return has no ReturnHeader element"}},
        EnvelopeCase{
            "HeaderInAnotherNamespace",
            Crlf({R"(<?xml version="1.0" encoding="utf-8"?>)",
                  R"(<Return xmlns="http://www.irs.gov/efile">)",
                  R"(<h:ReturnHeader xmlns:h="urn:other"/>)", "<ReturnData/>", "</Return>"}),
            {std::string("Line 3: element '{urn:other}ReturnHeader' inside Return ") +
                 kOtherNamespace,
             "Line 2: Return has no ReturnHeader element"}},
        EnvelopeCase{"IncludeElementInReturnData",
                     Envelope("", R"(<xi:include xmlns:xi="http://www.w3.org/2001/XInclude" )"
                                  R"(href="IRS8863.xml"/>)"),
                     {std::string("Line 7: element '{http://www.w3.org/2001/XInclude}include' "
                                  "inside ReturnData ") +
                      kOtherNamespace}},
        EnvelopeCase{"ElementWithoutNamespaceInReturn",
                     Envelope(R"(<Extra xmlns=""/>)", ""),
                     {std::string("Line 4: element 'Extra' inside Return ") + kOtherNamespace}},
        EnvelopeCase{"TextInReturnData",
                     Envelope("", "unchecked text"),
                     {"Line 7: text directly inside ReturnData belongs to no document"}},
        EnvelopeCase{"DocumentNoSchemaDeclares",
                     Envelope("", "<IRS3800 documentId=\"2\"/><IRS3800 documentId=\"3\"/>"),
                     {"Line 7: no schema declares the document 'IRS3800'; it was not checked"}},
        EnvelopeCase{"SecondReturnData",
                     Envelope("", "</ReturnData><ReturnData>"),
                     {"Line 7: no schema declares the document 'ReturnData'; it was not checked"}}),
    [](const ::testing::TestParamInfo<EnvelopeCase>& info) { return info.param.name; });

// An empty `errors` means the return must pass. A null `variable` leaves MEFVALIDATE_CHECK unset,
// which is a different input from an empty one, though both must behave alike.
struct CheckCase {
  const char* name;
  const char* variable;  // MEFVALIDATE_CHECK; null: unset
  const char* folder;    // under the test schemas; empty: all of them
  Lines errors;          // error lines before the folder note and the count
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class CheckVariable : public ::testing::TestWithParam<CheckCase> {
 protected:
  TempFolder folder_;
};

// The return has no Form 1040: the envelope schema requires one, the
// documents one by one are all valid.
TEST_P(CheckVariable, ChoosesTheWholeReturnOrEachDocument) {
  const CheckCase& c = GetParam();
  std::string content = SampleReturn();
  size_t start = content.find("<IRS1040 ");
  // Erases from the start of the Form 1040 up to the start of IRS8863. The space in each search
  // text makes it match the exact element name and not a longer name that begins the same way.
  content.erase(start, content.find("<IRS8863 ") - start);
  fs::path file = folder_.path / "R0001.XML";
  WriteFile(file, content);
  const fs::path schemas = TestSchemas() / c.folder;
  RunOptions options{.schemas = schemas};
  // Assigned only for a non-null value, so that the unset case really runs without the variable.
  if (c.variable != nullptr) options.check = c.variable;
  ValidatorRun run = RunValidator(BareValidator(), {file.string()}, options);
  Lines expected = c.errors;
  const std::string note = SchemaFolderNote(fs::path(schemas.string()));
  // A pass orders its lines differently, with the count line first, so the expected output is
  // replaced as a whole instead of being extended as for a failure.
  if (c.errors.empty()) {
    expected = PassedWithoutRules(schemas);
  } else {
    expected.push_back(note);
    expected.push_back("Completed with " + std::to_string(c.errors.size()) + " errors");
  }
  EXPECT_EQ(run.lines, expected) << run.output;
}

const char kIrs1040Missing[] =
    "Line 10: Element '{http://www.irs.gov/efile}IRS8863': This element is not expected. "
    "Expected is ( {http://www.irs.gov/efile}IRS1040 ).";

// With an empty `folder` both the envelope and the form schemas are available, so the variable
// alone decides the mode. Asking for 'return' where no schema declares Return is an error, not a
// silent change to document mode. An unknown value is also refused: its one error is about the
// variable, and the missing Form 1040 is not reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckVariable,
    ::testing::Values(
        CheckCase{"UnsetChecksTheWholeReturn", nullptr, "", {kIrs1040Missing}},
        CheckCase{"EmptyCountsAsUnset", "", "", {kIrs1040Missing}},
        CheckCase{"ReturnChecksTheWholeReturn", "return", "", {kIrs1040Missing}},
        CheckCase{"DocumentsChecksEachDocument", "documents", "", {}},
        CheckCase{"ReturnWithoutAnEnvelopeSchema",
                  "return",
                  "forms",
                  {"Error: MEFVALIDATE_CHECK asks for 'return' but no schema declares Return"}},
        CheckCase{
            "UnknownValue",
            "everything",
            "",
            {"Error: MEFVALIDATE_CHECK is 'everything'; it must be 'documents' or 'return'"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// Two files declare IRS1040 in the right namespace, and only the stricter one in "a" rejects the
// sample's wages, so the wages error shows which was used. The schema under "other" declares
// IRS8863 in urn:other, which must not count as declaring the return's IRS8863.
TEST_F(ValidatorSchemas, FirstDeclarationInPathOrderWinsAndOtherNamespacesAreIgnored) {
  fs::path schemas = folder_.path / "schemas";
  const char kHead[] =
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
      "targetNamespace=\"http://www.irs.gov/efile\" elementFormDefault=\"qualified\">";
  // "a" accepts only the wages 1, "b" anything; "a" comes first.
  WriteFile(schemas / "a" / "IRS1040.xsd",
            std::string(kHead) +
                "<xs:element name=\"IRS1040\"><xs:complexType><xs:sequence>"
                "<xs:element name=\"IndividualReturnFilingStatusCd\" type=\"xs:string\"/>"
                "<xs:element name=\"WagesSalariesAndTipsAmt\" fixed=\"1\"/>"
                "</xs:sequence><xs:anyAttribute processContents=\"skip\"/>"
                "</xs:complexType></xs:element></xs:schema>");
  WriteFile(schemas / "b" / "IRS1040.xsd",
            std::string(kHead) + "<xs:element name=\"IRS1040\"/></xs:schema>");
  // Declares the header without a type, so any content passes and the header adds no third error.
  // The file name differs from the element name, so the declaration has to be found by content.
  WriteFile(schemas / "b" / "Header.xsd",
            std::string(kHead) + "<xs:element name=\"ReturnHeader\"/></xs:schema>");
  WriteFile(
      schemas / "other" / "IRS8863.xsd",
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:other\">"
      "<xs:element name=\"IRS8863\"/></xs:schema>");
  ValidatorRun run = Check(SampleReturn(), schemas);
  ASSERT_EQ(run.lines.size(), 4u) << run.output;
  EXPECT_EQ(run.lines[0], "Line 14: no schema declares the document 'IRS8863'; it was not checked");
  EXPECT_EQ(
      run.lines[1].rfind("Line 12: Element '{http://www.irs.gov/efile}WagesSalariesAndTipsAmt'", 0),
      0u)
      << run.lines[1];
  EXPECT_EQ(run.lines[3], "Completed with 2 errors");
}

// Whatever is wrong with a schema, the run must end with a nonzero count and exit status 1, and
// must name the schema file. In the last two cases IRS1040 is declared, yet the include or the
// type cannot be resolved, so finding a declaration alone must not let the return pass.
TEST_F(ValidatorSchemas, DamagedSchemasFailTheReturn) {
  struct Case {
    const char* name;
    const char* schema;
    // Matched anywhere in the output, not as a full line. The folder holds just the one damaged
    // schema, so the sample's other documents may add errors of their own.
    std::string expected;  // text of one of the error lines
  };
  const Case kCases[] = {
      {"not well-formed", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"",
       "Couldn't find end of Start Tag schema"},
      {"include over the network",
       "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
       "targetNamespace=\"http://www.irs.gov/efile\">"
       "<xs:include schemaLocation=\"http://127.0.0.1:9/types.xsd\"/>"
       "<xs:element name=\"IRS1040\"/></xs:schema>",
       "Attempt to load network entity http://127.0.0.1:9/types.xsd"},
      {"type that is not declared",
       "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
       "targetNamespace=\"http://www.irs.gov/efile\" xmlns=\"http://www.irs.gov/efile\">"
       "<xs:element name=\"IRS1040\" type=\"NoSuchType\"/></xs:schema>",
       "does not resolve to a(n) type definition"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that neither the previous schema nor an index written beside
    // it affects the next run.
    TempFolder schemas;
    WriteFile(schemas.path / "IRS1040.xsd", c.schema);
    ValidatorRun run = Check(SampleReturn(), schemas.path);
    // Stops the test before lines.back() is used on an empty list.
    ASSERT_GE(run.lines.size(), 2u) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Error: Schema " + (schemas.path / "IRS1040.xsd").string()),
              std::string::npos);
    // The exact count is left open; together with the next check this requires a count line that
    // is not zero.
    EXPECT_NE(run.lines.back(), "Completed with 0 errors");
    EXPECT_EQ(run.lines.back().rfind("Completed with ", 0), 0u);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, "");
  }
}

}  // namespace
}  // namespace mefvalidate::testing

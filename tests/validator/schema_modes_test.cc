// Validation against a schema folder: the whole return against an envelope
// schema, or document by document; where the folder comes from; and schema
// folders that must not let a return pass.
#include <gtest/gtest.h>

#include <string>

#include "tests/validator/validator_runner.h"

namespace mefvalidate::testing {
namespace {

namespace fs = std::filesystem;

const char kBadSsnError[] =
    "Line 6: Element '{http://www.irs.gov/efile}PrimarySSN': [facet 'pattern'] "
    "The value '12345678' is not accepted by the pattern '[0-9]{9}'.";
const char kBadWagesError[] =
    "Line 12: Element '{http://www.irs.gov/efile}WagesSalariesAndTipsAmt': '50000.5' is not a "
    "valid value of the atomic type '{http://www.irs.gov/efile}USAmountType'.";
const char kNo8863Note[] = "No schema found for: IRS8863 (not checked against a schema)";

using Lines = std::vector<std::string>;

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
  // A copy of the validator with `schemas` copied beside it as its own folder.
  fs::path InstalledValidator(const fs::path& schemas) {
    fs::path bin = folder_.path / "bin";
    fs::create_directories(bin);
    fs::copy_file(BuiltValidator(), bin / "mefvalidate");
    fs::copy(schemas, bin / "schemas", fs::copy_options::recursive);
    return bin / "mefvalidate";
  }
  TempFolder folder_;
};

TEST_F(ValidatorSchemas, EnvelopeSchemaChecksTheWholeReturn) {
  ValidatorRun pass = Check(SampleReturn(), TestSchemas() / "envelope");
  EXPECT_EQ(pass.lines, Lines{"Completed with 0 errors"});
  EXPECT_EQ(pass.exit_status, 0);
  EXPECT_EQ(pass.errors, "");

  ValidatorRun fail = Check(SampleReturn("12345678", "50000.5"), TestSchemas() / "envelope");
  EXPECT_EQ(fail.lines, (Lines{kBadSsnError, kBadWagesError, "Completed with 2 errors"}));
  EXPECT_EQ(fail.exit_status, 1);
  EXPECT_EQ(fail.errors, "");
}

TEST_F(ValidatorSchemas, EnvelopeSchemaRefusesWhatItDoesNotDeclare) {
  std::string content = SampleReturn();
  content.replace(content.find("<ModifiedAGIAmt>"), 0, "<Stray/>");
  ValidatorRun run = Check(content, TestSchemas() / "envelope");
  ASSERT_EQ(run.lines.size(), 2u) << run.output;
  EXPECT_EQ(run.lines[0].rfind("Line 15: Element '{http://www.irs.gov/efile}Stray'", 0), 0u);
  EXPECT_EQ(run.lines[1], "Completed with 1 errors");
}

TEST_F(ValidatorSchemas, DocumentSchemasCheckEachDocumentAndNameTheRest) {
  // On a pass the count line stays first: the generator reads only that line.
  ValidatorRun pass = Check(SampleReturn(), TestSchemas() / "forms");
  EXPECT_EQ(pass.lines, (Lines{"Completed with 0 errors", kNo8863Note}));
  EXPECT_EQ(pass.exit_status, 0);

  ValidatorRun fail = Check(SampleReturn("12345678", "50000.5"), TestSchemas() / "forms");
  EXPECT_EQ(fail.lines,
            (Lines{kBadSsnError, kBadWagesError, kNo8863Note, "Completed with 2 errors"}));
  EXPECT_EQ(fail.exit_status, 1);
  EXPECT_EQ(fail.errors, "");
}

TEST_F(ValidatorSchemas, DocumentModeChecksTheEnvelopeItself) {
  struct Case {
    const char* name;
    std::string content;
    std::string first_line;
  };
  const Case kCases[] = {
      {"foreign root",
       Crlf({"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<Return xmlns=\"urn:other\"/>"}),
       "Line 2: the root element is not 'Return' in the namespace http://www.irs.gov/efile"},
      {"no ReturnData",
       Crlf({"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
             "<Return xmlns=\"http://www.irs.gov/efile\">",
             "<ReturnHeader binaryAttachmentCnt=\"0\"><TaxYr>2020</TaxYr>"
             "<Filer><PrimarySSN>123456789</PrimarySSN></Filer></ReturnHeader>",
             "</Return>"}),
       "Line 2: Return has no ReturnData element"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ValidatorRun run = Check(c.content, TestSchemas() / "forms");
    ASSERT_EQ(run.lines.size(), 2u) << run.output;
    EXPECT_EQ(run.lines[0], c.first_line);
    EXPECT_EQ(run.lines[1], "Completed with 1 errors");
  }
}

TEST_F(ValidatorSchemas, FolderBesideTheProgramIsUsedAndTheVariableWins) {
  fs::path program = InstalledValidator(TestSchemas() / "forms");
  fs::path file = WriteReturn(SampleReturn());
  EXPECT_EQ(RunValidator(program, {file.string()}).lines,
            (Lines{"Completed with 0 errors", kNo8863Note}));
  EXPECT_EQ(RunValidator(program, {file.string()}, fs::path()).lines,
            (Lines{"Completed with 0 errors", kNo8863Note}))
      << "an empty variable counts as unset";
  EXPECT_EQ(RunValidator(program, {file.string()}, TestSchemas() / "envelope").lines,
            Lines{"Completed with 0 errors"});
}

TEST_F(ValidatorSchemas, MissingFolderNamedByTheVariableIsAnError) {
  fs::path nowhere = folder_.path / "no-such-folder";
  ValidatorRun run = Check(SampleReturn(), nowhere);
  EXPECT_EQ(run.lines, (Lines{"Error: schema folder '" + nowhere.string() +
                                  "' named by MEFVALIDATE_SCHEMAS does not exist",
                              "Completed with 1 errors"}));
  EXPECT_EQ(run.exit_status, 1);
}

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
  WriteFile(
      schemas / "other" / "IRS8863.xsd",
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:other\">"
      "<xs:element name=\"IRS8863\"/></xs:schema>");
  ValidatorRun run = Check(SampleReturn(), schemas);
  ASSERT_EQ(run.lines.size(), 3u) << run.output;
  EXPECT_EQ(
      run.lines[0].rfind("Line 12: Element '{http://www.irs.gov/efile}WagesSalariesAndTipsAmt'", 0),
      0u)
      << run.lines[0];
  EXPECT_EQ(run.lines[1],
            "No schema found for: ReturnHeader, IRS8863 (not checked against a schema)");
  EXPECT_EQ(run.lines[2], "Completed with 1 errors");
}

TEST_F(ValidatorSchemas, DamagedSchemasFailTheReturn) {
  struct Case {
    const char* name;
    const char* schema;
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
    TempFolder schemas;
    WriteFile(schemas.path / "IRS1040.xsd", c.schema);
    ValidatorRun run = Check(SampleReturn(), schemas.path);
    ASSERT_GE(run.lines.size(), 2u) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Error: Schema " + (schemas.path / "IRS1040.xsd").string()),
              std::string::npos);
    EXPECT_NE(run.lines.back(), "Completed with 0 errors");
    EXPECT_EQ(run.lines.back().rfind("Completed with ", 0), 0u);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, "");
  }
}

}  // namespace
}  // namespace mefvalidate::testing

// The validator against the IRS common types file (efileTypes.xsd) from the
// shared MeF data beside the checkout: a wrapper schema written at test time
// includes it by absolute path. Skipped when the file is not on this machine.
#include <gtest/gtest.h>

#include <string>

#include "tests/validator/validator_runner.h"

namespace mefvalidate::testing {
namespace {

namespace fs = std::filesystem;

// Only builds the path and does not look at the disk; the test itself checks that the file exists
// and skips if it does not.
fs::path EfileTypesFile() {
  return SharedMefData() / "schemas" / "2015v3.0" / "Common" / "efileTypes.xsd";
}

// Declares the two documents of the test return over the IRS types.
std::string WrapperSchema(const fs::path& types) {
  // The target namespace and the default namespace are the same here, so an unprefixed name such
  // as SSNType resolves to a type of the included file. An xs:include also demands this: the
  // included schema must have the same target namespace or none. DocumentAttributes is not defined
  // in this text either, so the documentId attribute of IRS1040 depends on the include as well.
  // Return and ReturnData are not declared at all, only the two documents inside them.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<xs:schema targetNamespace=\"http://www.irs.gov/efile\" "
         "xmlns=\"http://www.irs.gov/efile\"\n"
         "    xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" elementFormDefault=\"qualified\">\n"
         "  <xs:include schemaLocation=\"" +
         types.string() +
         "\"/>\n"
         "  <xs:element name=\"ReturnHeader\"><xs:complexType><xs:sequence>\n"
         "    <xs:element name=\"Filer\"><xs:complexType><xs:sequence>\n"
         "      <xs:element name=\"PrimarySSN\" type=\"SSNType\"/>\n"
         "      <xs:element name=\"NameLine1Txt\" type=\"NameLine1Type\"/>\n"
         "      <xs:element name=\"PrimaryNameControlTxt\" type=\"PersonNameControlType\"/>\n"
         "    </xs:sequence></xs:complexType></xs:element>\n"
         "  </xs:sequence><xs:attribute name=\"binaryAttachmentCnt\" type=\"xs:integer\"/>\n"
         "  </xs:complexType></xs:element>\n"
         "  <xs:element name=\"IRS1040\"><xs:complexType><xs:sequence>\n"
         "    <xs:element name=\"WagesSalariesAndTipsAmt\" type=\"USAmountType\"/>\n"
         "  </xs:sequence><xs:attributeGroup ref=\"DocumentAttributes\"/>\n"
         "  </xs:complexType></xs:element>\n"
         "</xs:schema>\n";
}

// One leaf element of the test return, with the place where an error on it must be reported.
struct Field {
  const char* name;
  int line;  // its line in the return below
  // Goes into the return as raw XML text, so it must already be escaped, as in A&lt;SMITH.
  const char* good_value;
};

// ReturnWith picks these by index, so their order matters as much as their line numbers. Moving an
// entry or adding a line to the return means updating both places.
const Field kFields[] = {
    {"PrimarySSN", 5, "123456789"},
    {"NameLine1Txt", 6, "JOHN A&lt;SMITH"},
    {"PrimaryNameControlTxt", 7, "SMIT"},
    {"WagesSalariesAndTipsAmt", 12, "50000"},
};

// The return with every field good except `field`, which gets `value`.
std::string ReturnWith(const std::string& field, const std::string& value) {
  // An unknown field name is not noticed here: no entry matches, and every field keeps its good
  // value.
  auto text = [&](const Field& f) {
    // Since `field` is a std::string, this compares the text of the names and not their addresses.
    std::string v = f.name == field ? value : f.good_value;
    return "<" + std::string(f.name) + ">" + v + "</" + f.name + ">";
  };
  // Each entry is one line of the file, which is what the numbers in kFields count: the three
  // Filer fields are entries 5 to 7 and the wages amount is entry 12.
  return Crlf({
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
      "<Return returnVersion=\"2020v5.2\" xmlns=\"http://www.irs.gov/efile\">",
      "<ReturnHeader binaryAttachmentCnt=\"0\">",
      "<Filer>",
      text(kFields[0]),
      text(kFields[1]),
      text(kFields[2]),
      "</Filer>",
      "</ReturnHeader>",
      "<ReturnData documentCnt=\"1\">",
      "<IRS1040 documentId=\"1\">",
      text(kFields[3]),
      "</IRS1040>",
      "</ReturnData>",
      "</Return>",
  });
}

// One value put into one field while the others stay good, so the outcome can depend on that value
// alone.
struct ValueCase {
  const char* field;
  // Written in escaped form like good_value: MARY &amp; JOHN SMITH reaches the schema check with a
  // plain ampersand.
  const char* value;
  bool accepted;
};

// Most refused values break one thing about a good one. SMITH is one character longer than the
// good SMIT, smit differs only in case, and JOHN  SMITH has two spaces in a row. O-H shows that a
// name control may be shorter than four characters and may hold a hyphen, while O'HA fails on its
// apostrophe.
const ValueCase kValueCases[] = {
    {"PrimarySSN", "123456789", true},
    {"PrimarySSN", "12345678", false},
    {"PrimarySSN", "12345678A", false},
    {"PrimarySSN", "123-45-6789", false},
    {"PrimaryNameControlTxt", "O-H", true},
    {"PrimaryNameControlTxt", "SMITH", false},
    {"PrimaryNameControlTxt", "O'HA", false},
    {"PrimaryNameControlTxt", "smit", false},
    {"NameLine1Txt", "MARY &amp; JOHN SMITH", true},
    {"NameLine1Txt", "JOHN O'HARA", false},
    {"NameLine1Txt", "JOHN  SMITH", false},
    {"NameLine1Txt", "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHI", false},  // 36 characters
    {"WagesSalariesAndTipsAmt", "-1200", true},
    {"WagesSalariesAndTipsAmt", "50000.00", false},
    {"WagesSalariesAndTipsAmt", "50,000", false},
    {"WagesSalariesAndTipsAmt", "1234567890123456", false},  // 16 digits
};

TEST(ValidatorEfileTypes, AcceptsGoodValuesAndLocatesBadOnes) {
  fs::path types = EfileTypesFile();
  if (!fs::is_regular_file(types)) GTEST_SKIP() << types << " is not present";
  TempFolder folder;
  // Written once, before the loop, because the schema does not depend on the value under test;
  // only the return is rewritten for each case.
  WriteFile(folder.path / "schemas" / "Forms.xsd", WrapperSchema(types));
  fs::path file = folder.path / "R0001.XML";
  for (const ValueCase& c : kValueCases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    WriteFile(file, ReturnWith(c.field, c.value));
    ValidatorRun run = RunValidator(BareValidator(), {file.string()}, folder.path / "schemas");
    EXPECT_EQ(run.errors, "");
    const std::string folder_note = "Schema folder: " + (folder.path / "schemas").string();
    if (c.accepted) {
      // Compares the complete report, so an extra line of any kind fails an accepted value.
      EXPECT_EQ(run.lines, PassedWithoutRules(folder.path / "schemas"));
      EXPECT_EQ(run.exit_status, 0);
      continue;
    }
    int line = 0;
    for (const Field& f : kFields) {
      if (f.name == std::string(c.field)) line = f.line;
    }
    // The element name is given with its namespace in braces, so the text pins down both the line
    // and the exact element.
    std::string located =
        "Line " + std::to_string(line) + ": Element '{http://www.irs.gov/efile}" + c.field + "'";
    // The error lines, the folder note, the count line.
    ASSERT_GE(run.lines.size(), 3u) << run.output;
    // One bad value may break several parts of its type and give several error lines, so the count
    // is taken from the report: 4 lines mean 2 errors, and the last line must then say 2. The
    // check for at least 3 lines comes first because it proves there is an error and keeps this
    // unsigned subtraction from wrapping around.
    const size_t error_count = run.lines.size() - 2;
    for (size_t i = 0; i < error_count; ++i) {
      // With a start position of 0, rfind can match only at the beginning, which makes this a
      // prefix test. It runs on every error line, so an error on one of the good fields fails the
      // case too.
      EXPECT_EQ(run.lines[i].rfind(located, 0), 0u) << run.lines[i];
    }
    EXPECT_EQ(run.lines[error_count], folder_note);
    EXPECT_EQ(run.lines.back(), "Completed with " + std::to_string(error_count) + " errors");
    EXPECT_EQ(run.exit_status, 1);
  }
}

}  // namespace
}  // namespace mefvalidate::testing

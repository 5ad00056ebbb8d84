// Return-header rules: what the field lookups capture for the end of the
// run, the in-care-of prefix, and how the filing status decides the
// qualifying-person elements of Form 1040 (as whole XML files).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mefgen/driver/run_sequence.h"
#include "mefgen/values/value_spec.h"
#include "tests/support/case_names.h"
#include "tests/support/golden.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/test_return.h"

namespace mefgen::testing {
namespace {

// Checks the header and filing-status rules at two levels. CaptureTest prepares a run, resolves
// one value at a time through Lookup and then reads what the run context captured.
// FilingStatusCase writes a whole return for each row and compares the XML. Both depend on order:
// a capture keeps its first value through later lookups, and the filing status affects elements
// that come after it in the script.
class CaptureTest : public ::testing::Test {
 protected:
  CaptureTest() {
    // The numbers given to Field are the ones the tests pass to Lookup. Field 99 is not printed,
    // so it stands for a missing value.
    PrepareReturn(folder_,
                  PrintData({Field(1, "123-45-6789"), Field(2, "987654321"), Field(3, "12345"),
                             Field(4, " SMIT "), Field(5, "JONE"), Field(6, "JANE  DOE  "),
                             Field(7, "% JANE"), Field(8, "%JANE"), Field(9, "1.2.3.4"),
                             Field(10, "10.0.0.1"), Field(11, "   123456789")},
                            {}),
                  {});
    run_ = std::make_unique<TestRun>(folder_);
    StartRun(ctx());
    BuildDocTable(ctx());
  }

  RunContext& ctx() { return run_->ctx(); }
  const HeaderCaptures& captures() { return ctx().captures; }

  // Looks up `field` of the return header for the element `key`.
  std::string Lookup(const std::string& key, int field) {
    ctx().state.currentRow = 0;
    ctx().script.Set(0, key);
    ctx().script.Set(1, std::to_string(field));
    ctx().state.specPos = 1;
    ResolveValueSpec(ctx());
    return ctx().state.currentValue;
  }

  // Declared before run_, so the folder exists before the run that uses it and is destroyed after
  // it.
  RunFolder folder_;
  std::unique_ptr<TestRun> run_;
};

TEST_F(CaptureTest, FirstPrimarySsnIsCapturedAsPrinted) {
  // The lookup returns all 11 characters, but the capture holds the first nine, dashes included.
  // The second lookup finds a different number and must not replace it.
  EXPECT_EQ("123-45-6789", Lookup("PrimarySSN", 1));
  EXPECT_EQ("123-45-67", captures().primarySsn);
  Lookup("PrimarySSN", 2);
  EXPECT_EQ("123-45-67", captures().primarySsn);
}

TEST_F(CaptureTest, PrimarySsnIsCapturedBeforeCleanUp) {
  // The element value loses its leading blanks, while the capture takes the first nine printed
  // characters: three blanks and "123456".
  EXPECT_EQ("123456789", Lookup("PrimarySSN", 11));
  EXPECT_EQ("   123456", captures().primarySsn);
}

TEST_F(CaptureTest, ShortPrimarySsnIsFilledWithBlanks) {
  // Five digits are followed by four blanks, so the capture is nine characters long here too.
  Lookup("PrimarySSN", 3);
  EXPECT_EQ("12345    ", captures().primarySsn);
}

TEST_F(CaptureTest, NothingIsCapturedForMissingValuesOrOtherElements) {
  // None of these lookups may use up the single capture: a missing value, the spouse's number and
  // a name control under another element. The last lookup proves that the first real number is
  // still taken afterwards.
  Lookup("PrimarySSN", 99);
  Lookup("SpouseSSN", 2);
  Lookup("NameControlTxt", 5);
  // Before a capture the number is nine blanks, not an empty string, and ssnTaken tells the two
  // states apart.
  EXPECT_EQ(std::string(9, ' '), captures().primarySsn);
  EXPECT_FALSE(captures().ssnTaken);
  EXPECT_EQ("", captures().nameControl);
  EXPECT_EQ("987654321", Lookup("PrimarySSN", 2));
  EXPECT_EQ("987654321", captures().primarySsn);
}

TEST_F(CaptureTest, FirstNameControlIsCapturedWhole) {
  // Unlike the number, the name control is neither cut nor filled: all six printed characters are
  // kept, blanks included.
  EXPECT_EQ("SMIT", Lookup("PrimaryNameControlTxt", 4));
  EXPECT_EQ(" SMIT ", captures().nameControl);
  Lookup("PrimaryNameControlTxt", 5);
  EXPECT_EQ(" SMIT ", captures().nameControl);
}

TEST_F(CaptureTest, InCareOfNameGetsItsPrefixOnEveryLookup) {
  // The prefix belongs to the returned value and is added again each time, unlike a capture. Text
  // that already starts with "% " is left alone, but "%JANE" lacks the blank and becomes "%
  // %JANE". An empty value gets no prefix.
  EXPECT_EQ("% JANE DOE", Lookup("InCareOfNm", 6));
  EXPECT_EQ("% JANE DOE", Lookup("InCareOfNm", 6));
  EXPECT_EQ("% JANE", Lookup("InCareOfNm", 7));
  EXPECT_EQ("% %JANE", Lookup("InCareOfNm", 8));
  EXPECT_EQ("", Lookup("InCareOfNm", 99));
}

TEST_F(CaptureTest, IpAddressCountsFromEightCharacters) {
  Lookup("IPv4AddressTxt", 9);
  EXPECT_FALSE(captures().ipAddressFound);
  Lookup("IPv4AddressTxt", 10);
  EXPECT_TRUE(captures().ipAddressFound);
}

// The filing status: the first IndividualReturnFilingStatusCd value of
// RET1040 that reads above 0.
struct StatusCase {
  const char* name;
  std::vector<std::string> fields;
  // The lines expected between the start and end tags of IRS1040; the test adds the tags and the
  // second document.
  std::vector<std::string> expected_document;
};

// Uses fields 2 and 3 again and again, so that one return shows the same element before the
// status, after it, with an attribute and inside a group. Field 9 is read as a status before field
// 1, so a row can print an unusable status first.
const std::vector<std::string> kForm1040Script = {"&cIRS1040",
                                                  "QualifyingHOHSSN",
                                                  "2",  // before the status: nothing is decided yet
                                                  "IndividualReturnFilingStatusCd",
                                                  "9",
                                                  "IndividualReturnFilingStatusCd",
                                                  "1",
                                                  "QualifyingHOHSSN",
                                                  "2",
                                                  "QualifyingHOHNm",
                                                  "3",
                                                  "QualifyingHOHNm",
                                                  "&acd",
                                                  "\"X\"",
                                                  "3",  // an attribute pair: never changed
                                                  "&cGrp",
                                                  "QualifyingHOHSSN",
                                                  "2",
                                                  "&eGrp",  // inside a group: never changed
                                                  "&eIRS1040"};

class FilingStatusCase : public ::testing::TestWithParam<StatusCase> {};

TEST_P(FilingStatusCase, DecidesTheQualifyingPerson) {
  const StatusCase& c = GetParam();
  RunFolder folder;
  std::vector<std::string> page = {FormHeader("RET", "1040")};
  page.insert(page.end(), c.fields.begin(), c.fields.end());
  // Schedule A names QualifyingHOHSSN too, and its value is expected under every status, which
  // shows that the decision is confined to RET1040.
  PrepareReturn(folder, PrintData({}, {page, {ScheduleHeader("A"), Field(2, "OTHER DOCUMENT")}}),
                {{"RET1040", kForm1040Script},
                 {"SCHA", {"&cIRS1040ScheduleA", "QualifyingHOHSSN", "2", "&eIRS1040ScheduleA"}}});
  WriterRun run = WriteReturnIn(folder);
  // Stops here if the run ended early, since its XML would not be worth comparing.
  ASSERT_FALSE(run.ended) << run.message;

  std::vector<std::string> data = {"<IRS1040 documentId=\"1\">"};
  data.insert(data.end(), c.expected_document.begin(), c.expected_document.end());
  data.insert(data.end(),
              {"</IRS1040>", "<IRS1040ScheduleA documentId=\"2\">",
               "<QualifyingHOHSSN>OTHER DOCUMENT</QualifyingHOHSSN>", "</IRS1040ScheduleA>"});
  EXPECT_SAME_TEXT(ExpectedXml({}, "2", data), run.xml);
}

const char* const kSsn = "<QualifyingHOHSSN>123456789</QualifyingHOHSSN>";
// Expected whenever field 2 is printed. Rows without field 2 expect no Grp lines at all, so an
// empty group is not written.
const char* const kGroup[] = {"<Grp>", "<QualifyingHOHSSN>123456789</QualifyingHOHSSN>", "</Grp>"};

std::string Status(const std::string& code) {
  return "<IndividualReturnFilingStatusCd>" + code + "</IndividualReturnFilingStatusCd>";
}

// The attribute comes from the literal in the script, and this form keeps its name and its unsplit
// value even under status 5.
std::string NameWithAttribute(const std::string& name) {
  return "<QualifyingHOHNm cd=\"X\">" + name + "</QualifyingHOHNm>";
}

std::string PersonName(const std::string& first, const std::string& last) {
  return "<QualifyingPersonName><PersonFirstNm>" + first + "</PersonFirstNm><PersonLastNm>" + last +
         "</PersonLastNm></QualifyingPersonName>";
}

// Two words of 25 letters each. Under status 5 each part is cut to 20 letters, ending at T and at
// G, while the element with the attribute keeps the full text.
const char* const kLongName = "ABCDEFGHIJKLMNOPQRSTUVWXY ZYXWVUTSRQPONMLKJIHGFEDCB";

// Status 5 splits the name at its first blank, so "MARY ANN SMITH" gives "MARY" and "ANN SMITH".
// With a single word, the first name is its initial and the last name the whole word: "C" and
// "CHER". In the last row "HOH" is still written as printed, but the decision waits for the "2"
// that follows it.
INSTANTIATE_TEST_SUITE_P(
    Statuses, FilingStatusCase,
    ::testing::Values(
        StatusCase{"status 2 leaves the QualifyingHOH elements out",
                   {Field(1, "2"), Field(2, "123456789"), Field(3, "MARY ANN SMITH")},
                   {kSsn, Status("2"), NameWithAttribute("MARY ANN SMITH"), kGroup[0], kGroup[1],
                    kGroup[2]}},
        StatusCase{"status 4 writes them under their own names",
                   {Field(1, "4"), Field(2, "123456789"), Field(3, "MARY ANN SMITH")},
                   {kSsn, Status("4"), kSsn, "<QualifyingHOHNm>MARY ANN SMITH</QualifyingHOHNm>",
                    NameWithAttribute("MARY ANN SMITH"), kGroup[0], kGroup[1], kGroup[2]}},
        StatusCase{"status 5 renames them and splits the name",
                   {Field(1, "5"), Field(2, "123456789"), Field(3, "MARY ANN SMITH")},
                   {kSsn, Status("5"), "<QualifyingPersonSSN>123456789</QualifyingPersonSSN>",
                    PersonName("MARY", "ANN SMITH"), NameWithAttribute("MARY ANN SMITH"), kGroup[0],
                    kGroup[1], kGroup[2]}},
        StatusCase{"status 5 and a name of one word",
                   {Field(1, "5"), Field(3, "CHER")},
                   {Status("5"), PersonName("C", "CHER"), NameWithAttribute("CHER")}},
        StatusCase{"status 5 and names of 25 letters",
                   {Field(1, "5"), Field(3, kLongName)},
                   {Status("5"), PersonName("ABCDEFGHIJKLMNOPQRST", "ZYXWVUTSRQPONMLKJIHG"),
                    NameWithAttribute(kLongName)}},
        StatusCase{"a status that reads as 0 is read again from the next element",
                   {Field(9, "HOH"), Field(1, "2"), Field(2, "123456789")},
                   {kSsn, Status("HOH"), Status("2"), kGroup[0], kGroup[1], kGroup[2]}}),
    NameFromCase());

}  // namespace
}  // namespace mefgen::testing

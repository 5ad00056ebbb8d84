// Every XML line of the sample return carries its source: the envelope
// lines are the generator's own, document and group tags name the script
// line that wrote them, and values name the script line that asked for
// them and the print-data line and characters they were read from.
#include "tools/mefexplain/source_trace.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/tools/mefexplain/demo_folder.h"
#include "tools/mefexplain/explained_run.h"
#include "tools/mefexplain/sentences.h"

namespace mefgen::testing {
namespace {

using explain::ExplainedRun;
using explain::SourceText;

// Converts one sample return and checks, for chosen lines of its XML, the sentence that tells
// where each line came from. The suite set-up fills a folder and runs the conversion once, and the
// parameterized test then reads that shared result. Each table row gives a line number and the
// wording expected from SourceText for it. The cases only read the shared run, so they can run in
// any order or alone. TagOf is checked separately on bare strings and needs no run.
struct LineSource {
  const char* name;
  // Counted from 1, as in the XML text; the test subtracts 1 to index the run's lines.
  long xml_line;
  // Compared as a whole, so a change of one word in the sentence fails the row. In the STM038 rows
  // column n sits at character n + 15: column 1 at character 16, columns 24-26 at characters
  // 39-41.
  const char* source;
};

// clang-format off
const LineSource kSampleSources[] = {
    {"Declaration",          1, "written by mefgen itself (the return's envelope)"},
    {"HeaderDocument",       3, "MEF2020/RETHDR.hss line 1 (&cReturnHeader)"},
    {"Literal",              4, "MEF2020/RETHDR.hss line 2 (ReturnTs): the literal "
                                "\"2021-02-15T10:30:00-05:00\""},
    {"GroupStart",          10, "MEF2020/RETHDR.hss line 14 (&cFiler)"},
    {"HeaderField",         11, "MEF2020/RETHDR.hss line 15 (PrimarySSN), value spec at line 16: "
                                "field 30 of the return header, print data line 7 (E-FILE RETURN "
                                "HEADER), characters 6-14"},
    {"GroupEnd",            19, "MEF2020/RETHDR.hss line 30 (&eUSAddress)"},
    {"ReturnData",          29, "written by mefgen itself (the return's envelope)"},
    {"FormField",           37, "MEF2020/RET1040.hss line 14 (TotalTaxAmt), value spec at line 15: "
                                "field 7 of RET1040, print data line 24 (FORM 1040 PAGE 1), "
                                "characters 6-9"},
    {"DocumentEnd",         43, "MEF2020/RET1040.hss line 26 (&eIRS1040)"},
    {"IncludeWrapper",      45, "MEF2020/STM038.hss line 1 (&cPropertyRealEstAndRoyaltyGroup)"},
    {"ConvertedColumn",     46, "MEF2020/STM038.hss line 2 (PropertyDesc), positions at lines 3-4: "
                                "column 1 of STM038, print data line 52 (STM038), character 16"},
    {"StatementColumns",    47, "MEF2020/STM038.hss line 8 (FairRentalDaysCnt), positions at lines "
                                "9-10: columns 24-26 of STM038, print data line 52 (STM038), "
                                "characters 39-41"},
    {"WrapperEnd",          49, "MEF2020/STM038.hss line 14 (&ePropertyRealEstAndRoyaltyGroup)"},
    {"SecondDataLine",      52, "MEF2020/STM038.hss line 5 (PropertyTypeOtherDesc), positions at "
                                "lines 6-7: columns 3-22 of STM038, print data line 53 (STM038), "
                                "characters 18-37"},
    {"AfterTheInclude",     56, "MEF2020/SCHE.hss line 8 (TotalSupplementalIncomeAmt), value spec "
                                "at line 9: field 26 of SCHE, print data line 33 (SCHEDULE E PAGE "
                                "1), characters 6-9"},
    {"MergedSecondPage",    66, "MEF2020/FRM8863.hss line 12 (PersonFirstNm), value spec at line "
                                "13: field 21 of FRM8863, print data line 44 (FORM 8863 PAGE 2), "
                                "characters 6-9"},
    {"BooleanElement",      75, "MEF2020/FRM8863.hss line 25 (&bPostSecondaryEducationInd), value "
                                "spec at line 26: field 25 of FRM8863, print data line 48 (FORM "
                                "8863 PAGE 2), character 6"},
    {"ReturnEnd",           79, "written by mefgen itself (the return's envelope)"},
};
// clang-format on

void PrintTo(const LineSource& line, std::ostream* out) { *out << line.name; }

// The sample is converted once for all cases.
class SampleSources : public ::testing::TestWithParam<LineSource> {
 protected:
  // Runs before the first case of the suite. The folder must hold the sample before RunExplained
  // reads it, and the error text is shown if the conversion fails.
  static void SetUpTestSuite() {
    folder_ = new RunFolder;
    folder_->InstallSampleReturn();
    run_ = new ExplainedRun;
    std::string error;
    ASSERT_TRUE(explain::RunExplained(folder_->path(), *run_, error)) << error;
  }
  static void TearDownTestSuite() {
    delete run_;
    delete folder_;
  }
  // Static because GoogleTest makes a new fixture object for each case, while the converted run
  // has to outlive them all.
  static RunFolder* folder_;
  static ExplainedRun* run_;
};
RunFolder* SampleSources::folder_ = nullptr;
ExplainedRun* SampleSources::run_ = nullptr;

TEST_P(SampleSources, NameWhereTheLineCameFrom) {
  const LineSource& expected = GetParam();
  ASSERT_EQ(79u, run_->lines.size());
  const explain::XmlLineSource& line = run_->lines[expected.xml_line - 1];
  EXPECT_EQ(expected.xml_line, line.number);
  EXPECT_EQ(expected.source, SourceText(*run_, line)) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleSources, ::testing::ValuesIn(kSampleSources),
                         NameFromCase());

// Covers both results of TagOf: the name without its attributes, and the flag that tells an end
// tag from a start tag. An XML declaration and an empty line give an empty name.
TEST(TagOfTest, NamesTheElementALineBeginsWith) {
  EXPECT_EQ("IRS1040", explain::TagOf("<IRS1040 documentId=\"1\">").name);
  EXPECT_FALSE(explain::TagOf("<IRS1040 documentId=\"1\">").end);
  EXPECT_EQ("Filer", explain::TagOf("</Filer>").name);
  EXPECT_TRUE(explain::TagOf("</Filer>").end);
  EXPECT_EQ("TaxYr", explain::TagOf("<TaxYr>2020</TaxYr>").name);
  EXPECT_EQ("", explain::TagOf("<?xml version=\"1.0\" encoding=\"utf-8\"?>").name);
  EXPECT_EQ("", explain::TagOf("").name);
}

}  // namespace
}  // namespace mefgen::testing

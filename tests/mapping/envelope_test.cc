// The return's envelope: where ReturnData starts, which rows become
// documents, and the end tags of merged form copies, as whole XML files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/test_return.h"

namespace mefgen::testing {
namespace {

const std::vector<std::string> kScheduleAScript = {"&cIRS1040ScheduleA", "MedicalAmt", "1",
                                                   "&eIRS1040ScheduleA"};

TEST(Envelope, HeaderAndOneDocument) {
  RunFolder folder;
  PrepareReturn(folder, PrintData({Field(1, "HDR")}, {{ScheduleHeader("A"), Field(1, "300")}}),
                {{"RETHDR", {"&cReturnHeader", "SoftwareId", "1", "&eReturnHeader"}},
                 {"SCHA", kScheduleAScript}});
  WriterRun run = WriteReturnIn(folder);
  ASSERT_FALSE(run.ended) << run.message;
  EXPECT_SAME_TEXT(ExpectedXml({"<SoftwareId>HDR</SoftwareId>"}, "1",
                               {"<IRS1040ScheduleA documentId=\"1\">",
                                "<MedicalAmt>300</MedicalAmt>", "</IRS1040ScheduleA>"}),
                   run.xml);
}

// The first document after the header is a statement without a number of
// its own: ReturnData still follows the header document.
TEST(Envelope, ReturnDataFollowsTheHeaderWhenRowOneIsNoDocument) {
  RunFolder folder;
  PrepareReturn(folder,
                PrintData({}, {{StatementHeader("STM038", "0.5000"), "DESCRIPTION", "D  LOT A"},
                               {ScheduleHeader("A"), Field(1, "300")}}),
                {{"SCHA", kScheduleAScript}});
  WriterRun run = WriteReturnIn(folder);
  ASSERT_FALSE(run.ended) << run.message;
  EXPECT_SAME_TEXT(ExpectedXml({}, "1",
                               {"<IRS1040ScheduleA documentId=\"1\">",
                                "<MedicalAmt>300</MedicalAmt>", "</IRS1040ScheduleA>"}),
                   run.xml);
}

TEST(Envelope, ReturnWithoutDocuments) {
  RunFolder folder;
  PrepareReturn(folder, PrintData({}, {}), {});
  WriterRun run = WriteReturnIn(folder);
  ASSERT_FALSE(run.ended) << run.message;
  EXPECT_SAME_TEXT(ExpectedXml({}, "0", {}), run.xml);
}

// A script that begins with its end line writes nothing for its document,
// not even a start tag.
TEST(Envelope, EmptyScriptWritesNothing) {
  RunFolder folder;
  PrepareReturn(
      folder,
      PrintData({}, {{ScheduleHeader("A"), Field(1, "300")}, {ScheduleHeader("B"), Field(1, "7")}}),
      {{"SCHA", {}}, {"SCHB", {"&cIRS1040ScheduleB", "&eIRS1040ScheduleB"}}});
  WriterRun run = WriteReturnIn(folder);
  ASSERT_FALSE(run.ended) << run.message;
  EXPECT_SAME_TEXT(
      ExpectedXml({}, "2", {"<IRS1040ScheduleB documentId=\"2\">", "</IRS1040ScheduleB>"}),
      run.xml);
}

// Inside a merged form only the document's own end line and a level-1
// group's end line are held back; deeper end lines are always written.
TEST(Envelope, DeeperEndLinesAreNeverWithheld) {
  RunFolder folder;
  PrepareReturn(folder,
                PrintData({}, {{FormHeader("FRM", "3800"), Field(1, "1")},
                               {FormHeader("FRM", "3800"), Field(1, "2")}}),
                {{"FRM3800",
                  {"&cIRS3800", "&cOuterGrp", "&cGenBusCrOrEligSmllBusCrGrp", "AAmt", "1",
                   "&eGenBusCrOrEligSmllBusCrGrp", "&eOuterGrp", "&eIRS3800"}}});
  WriterRun run = WriteReturnIn(folder);
  ASSERT_FALSE(run.ended) << run.message;
  EXPECT_SAME_TEXT(
      ExpectedXml({}, "2",
                  {"<IRS3800 documentId=\"1\">", "<OuterGrp>", "<GenBusCrOrEligSmllBusCrGrp>",
                   "<AAmt>1</AAmt>", "</GenBusCrOrEligSmllBusCrGrp>", "</OuterGrp>", "<OuterGrp>",
                   "<GenBusCrOrEligSmllBusCrGrp>", "<AAmt>2</AAmt>",
                   "</GenBusCrOrEligSmllBusCrGrp>", "</OuterGrp>", "</IRS3800>"}),
      run.xml);
}

// Print data that ends without a summary page, its last document a Form
// 8863 whose second page was merged into it: the row after it is not in
// use, so the form's end tag is written.
TEST(Envelope, LastFormCopyIsClosedWithoutSummaryPage) {
  RunFolder folder;
  PrepareReturn(folder,
                {"E-FILE RETURN HEADER", "#", FormHeader("FRM", "8863", '1'), Field(1, "100"), "#",
                 FormHeader("FRM", "8863", '2'), Field(21, "ANN"), "#"},
                {{"FRM8863", {"&cIRS8863", "TuitionAmt", "1", "StudentNm", "21", "&eIRS8863"}}});
  WriterRun run = WriteReturnIn(folder);
  ASSERT_FALSE(run.ended) << run.message;
  EXPECT_SAME_TEXT(ExpectedXml({}, "1",
                               {"<IRS8863 documentId=\"1\">", "<TuitionAmt>100</TuitionAmt>",
                                "<StudentNm>ANN</StudentNm>", "</IRS8863>"}),
                   run.xml);
}

// A failed write to the XML file ends the run like a failed opening.
TEST(Envelope, WriteFailureEndsOnTheErrorScreen) {
  RunFolder folder;
  PrepareReturn(folder, PrintData({}, {{ScheduleHeader("A"), Field(1, "300")}}),
                {{"SCHA", kScheduleAScript}});
  FileSizeLimit limit(50);
  WriterRun run = WriteReturnIn(folder);
  EXPECT_TRUE(run.ended);
  EXPECT_EQ("Report Error  61/Line  41 to Quarnby.", run.message);
}

}  // namespace
}  // namespace mefgen::testing

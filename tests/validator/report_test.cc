// The report form the generator reads back: one line per error, the closing
// count line, and informational lines that never break the pass form.
#include "validator/report.h"

#include <gtest/gtest.h>

#include "validator/return_file.h"

namespace mefvalidate {
namespace {

// A break inside a message becomes one space and a break at its end is dropped. CR LF counts as a
// single break, so "one\r\ntwo\r\n" gives "one two" without a double space.
TEST(ValidatorReport, FoldsMessagesIntoOneLine) {
  struct Case {
    const char* message;
    const char* line;
  };
  const Case kCases[] = {
      {"Start tag expected\n", "Start tag expected"},
      {"expected is ( A ).\nfound B\n", "expected is ( A ). found B"},
      {"one\r\ntwo\r\n", "one two"},
      {"lone\rcarriage return", "lone carriage return"},
      {"no line end", "no line end"},
      {"\n", ""},
  };
  for (const Case& c : kCases) EXPECT_EQ(FoldMessage(c.message), c.line) << c.message;
}

TEST(ValidatorReport, PassPutsCompletedFirstAndNotesAfter) {
  Report report;
  // The note already ends in a line break, yet the report must show just one after it.
  AddNote(report, "No schema found for: IRS8863\n");
  EXPECT_EQ(FormatReport(report), "Completed with 0 errors\nNo schema found for: IRS8863\n");
  EXPECT_EQ(ExitStatus(report), 0);
}

TEST(ValidatorReport, FailureListsErrorsThenNotesThenCount) {
  Report report;
  AddLineError(report, 12, "Element 'X': bad\nvalue\n");
  AddError(report, "Schema a.xsd: broken");
  AddLineError(report, 0, "no place known");
  AddNote(report, "No schema found for: IRS8863");
  EXPECT_EQ(FormatReport(report),
            "Line 12: Element 'X': bad value\n"
            "Error: Schema a.xsd: broken\n"
            "Error: no place known\n"
            "No schema found for: IRS8863\n"
            "Completed with 3 errors\n");
  EXPECT_EQ(ExitStatus(report), 1);
}

TEST(ValidatorReport, OneErrorStillSaysErrors) {
  Report report;
  AddError(report, "cannot open file");
  // The count line has one fixed wording, so a reader can match it without a special case for 1.
  EXPECT_EQ(FormatReport(report), "Error: cannot open file\nCompleted with 1 errors\n");
}

TEST(ValidatorReport, SizeLimitIsInclusive) {
  // An empty result means no objection to the size. Zero bytes pass here because this function
  // judges only the upper limit; an empty file gets a message of its own elsewhere.
  EXPECT_EQ(FileSizeProblem("r.xml", 0), "");
  EXPECT_EQ(FileSizeProblem("r.xml", kMaxReturnBytes), "");
  EXPECT_EQ(FileSizeProblem("r.xml", kMaxReturnBytes + 1),
            "file 'r.xml' is larger than 50 MB (52428801 bytes); it was not checked");
}

}  // namespace
}  // namespace mefvalidate

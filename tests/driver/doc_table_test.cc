// The document table: how pages become rows (copy rules, continuation pages,
// statements), how rows are numbered, how runs of statements are ordered,
// and the fix-up of Schedule E statement continuation headers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mefgen/driver/doc_builder.h"
#include "tests/driver/print_pages.h"

namespace mefgen {
namespace {

using testing::ClassHeader;
using testing::LoadLines;
using testing::PadTo;
using testing::PageHeader;
using testing::StatementHeader;

// Feeds small made-up print files through the loader and compares the document table that comes
// back with expected rows. A test writes its lines out in full or has Pages build them from page
// headers; LoadLines turns them into a table plus the kept lines, and Rows cuts that table down to
// the name, copy and number compared here. Line ranges, totals and remembered rows are checked on
// the table itself. Line numbers count from 0 and row 0 is the return header, so documents start
// at row 1. Each load is independent, so cases can be added or reordered freely.
struct Row {
  std::string name;
  float copy;
  float number;
  bool operator==(const Row&) const = default;
};

// The test library finds this by argument-dependent lookup when a comparison fails, so it has to
// stay in the same namespace as Row. Without it a mismatch would print as raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "{" << row.name << " copy " << row.copy << " number " << row.number << "}";
}

// Rows 1 to docCount as name, copy and number.
std::vector<Row> Rows(const DocTable& table) {
  std::vector<Row> rows;
  // The bound is docCount and not the size of the rows, because a page merged into the row before
  // it can leave an unused row behind. Row 0 is skipped, so expected lists begin with the first
  // document.
  for (long r = 1; r <= table.docCount; ++r) {
    // Copy and number are both floats: swapping them here or in an expected row still compiles and
    // shows up only as a failed comparison.
    rows.push_back({table.rows[r].docName, table.rows[r].copyNo, table.rows[r].docNumber});
  }
  return rows;
}

// A return-header section, then each header line as a page of one line.
std::vector<std::string> Pages(const std::vector<std::string>& headers) {
  std::vector<std::string> file = {"HDR", "#"};
  for (const std::string& header : headers) {
    file.push_back(header);
    // The # at the end closes the page, so the next header starts a new one. It may end a data
    // line, as here, or stand on a line of its own.
    file.push_back("F1   1#");
  }
  return file;
}

TEST(DocTableTest, TheTypicalReturn) {
  // clang-format off
  auto loaded = LoadLines({
      "E-FILE RETURN HEADER", "F30  123456789", "#",                      // 0-2
      PageHeader("RET   1040"), "F1   1", "#",                            // 3-5
      PageHeader("SCH  E1040"), "F26  1250", "#",                         // 6-8
      PageHeader("FRM   8863", '1'), "F1   2500", "#",                    // 9-11
      PageHeader("FRM   8863", '2'), "F21  JANE", "#",                    // dropped: 12-13
      StatementHeader("STM038", "0.9999"), "D  1", "D  8 BOAT SLIP#",     // 14-16
      ClassHeader("SUM"), "F1   1503", "#",                               // 17-19
      "PRINTED AFTER THE SUMMARY",
  });
  // clang-format on
  const DocTable& table = loaded.table;
  // STM038 has key 0.9999 and so takes number 0, as the summary does. The second FRM8863 page adds
  // no row, which leaves five documents and 3 as the last number given out.
  EXPECT_EQ(
      (std::vector<Row>{
          {"RET1040", 1, 1}, {"SCHE", 1, 2}, {"FRM8863", 1, 3}, {"STM038", 1, 0}, {"SUM", 1, 0}}),
      Rows(table));
  EXPECT_EQ(5, table.docCount);
  EXPECT_EQ(3, table.docNumberTotal);
  EXPECT_EQ(0, table.rows[0].firstLine);
  EXPECT_EQ(2, table.rows[0].lastLine);
  EXPECT_EQ(0, table.rows[0].copyNo);
  EXPECT_EQ(9, table.rows[3].firstLine);
  EXPECT_EQ(13, table.rows[3].lastLine);  // page 2's lines extend the form
  EXPECT_EQ("F21  JANE", loaded.lines.Line(12));
  EXPECT_EQ(14, table.rows[4].firstLine);
  EXPECT_EQ(16, table.rows[4].lastLine);
  EXPECT_EQ(17, table.sumLine);
  // The lines kept are 0 to 19. The text printed after the summary page is not among them.
  EXPECT_EQ(20, loaded.lines.size());
  // This return has no ATH or PMT page, and kNoRow marks that. Row 0 could not serve as the mark,
  // since it is the return header.
  EXPECT_EQ(kNoRow, table.athRow);
  EXPECT_EQ(kNoRow, table.pmtRow);
}

TEST(DocTableTest, CopyRules) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    std::vector<Row> rows;
  };
  // The copy in a row is not always the copy printed. Page 3 of the 3800 is printed with copy 7
  // yet becomes copy 3, one above the row before it. In the range case 0 and 100001 both count as
  // 1 and merge into the first row, while 100000 is still accepted and opens a second one.
  const Case cases[] = {
      {"pages of one 8863 copy merge",
       {PageHeader("FRM   8863", '1'), PageHeader("FRM   8863", '2')},
       {{"FRM8863", 1, 1}}},
      {"a repeated 8863 page 2 is one copy higher and shares the number",
       {PageHeader("FRM   8863", '1'), PageHeader("FRM   8863", '2', "2"),
        PageHeader("FRM   8863", '2', "1"), PageHeader("RET   1040")},
       {{"FRM8863", 1, 1}, {"FRM8863", 2, 1}, {"FRM8863", 3, 1}, {"RET1040", 1, 2}}},
      {"a repeated 8863 page 1 is a new numbered copy",
       {PageHeader("FRM   8863", '1'), PageHeader("FRM   8863", '1')},
       {{"FRM8863", 1, 1}, {"FRM8863", 2, 2}}},
      {"a repeated 3800 page 3 is one copy higher and shares the number",
       {PageHeader("FRM   3800", '1'), PageHeader("FRM   3800", '3', "2"),
        PageHeader("FRM   3800", '3', "7")},
       {{"FRM3800", 1, 1}, {"FRM3800", 2, 1}, {"FRM3800", 3, 1}}},
      {"two schedule A copies",
       {PageHeader("SCH  A1040", '1', "1"), PageHeader("SCH  A1040", '1', "2")},
       {{"SCHA", 1, 1}, {"SCHA", 2, 2}}},
      {"a lower copy number is a new document too",
       {PageHeader("SCH  A1040", '1', "2"), PageHeader("SCH  A1040", '1', "1")},
       {{"SCHA", 2, 1}, {"SCHA", 1, 2}}},
      {"a second page of one schedule A copy merges",
       {PageHeader("SCH  A1040", '1', "1"), PageHeader("SCH  A1040", '2', "1")},
       {{"SCHA", 1, 1}}},
      {"other forms merge even on a repeated page",
       {PageHeader("FRM   W-2", '1'), PageHeader("FRM   W-2", '1')},
       {{"FRMW-2", 1, 1}}},
      {"a copy number out of range counts as 1",
       {PageHeader("SCH  A1040", '1', "1"), PageHeader("SCH  A1040", '1', "0"),
        PageHeader("SCH  A1040", '1', "100001"), PageHeader("SCH  A1040", '1', "100000")},
       {{"SCHA", 1, 1}, {"SCHA", 100000, 2}}},
      {"a name seen earlier but not just before is a new document",
       {PageHeader("RET   1040"), PageHeader("SCH  A1040"), PageHeader("RET   1040")},
       {{"RET1040", 1, 1}, {"SCHA", 1, 2}, {"RET1040", 1, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto loaded = LoadLines(Pages(c.headers));
    EXPECT_EQ(c.rows, Rows(loaded.table));
    // The last row can stand for the total only because these cases hold nothing but forms and
    // schedules, whose numbers do not fall from row to row. A case ending in a summary or an
    // unnumbered statement would give 0 here; such cases belong in NumberingByClass, which states
    // its total.
    EXPECT_EQ(c.rows.empty() ? 0 : c.rows.back().number, loaded.table.docNumberTotal);
  }
}

TEST(DocTableTest, NumberingByClass) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    std::vector<Row> rows;
    // Stated apart from the rows because the last row may be numbered 0. With RET1040, ATH, PMT
    // and SUM the numbers are 1, 0, 2, 0 and the total is 2.
    float total;
  };
  const Case cases[] = {
      {"an unnumbered statement leaves its number to the next document",
       {PageHeader("RET   1040"), StatementHeader("STM038", "0.9999"), PageHeader("SCH  A1040")},
       {{"RET1040", 1, 1}, {"STM038", 1, 0}, {"SCHA", 1, 2}},
       2},
      {"numbered statements take the next number",
       {PageHeader("RET   1040"), StatementHeader("STM001", "1.0000"),
        StatementHeader("STM002", "1.0000")},
       {{"RET1040", 1, 1}, {"STM001", 1, 2}, {"STM002", 1, 3}},
       3},
      {"attachments and the summary get 0, the payment the next number",
       {PageHeader("RET   1040"), ClassHeader("ATH"), ClassHeader("PMT"), ClassHeader("SUM")},
       {{"RET1040", 1, 1}, {"ATH", 1, 0}, {"PMT", 1, 2}, {"SUM", 1, 0}},
       2},
      {"a class the builder does not know is counted and numbered like a form",
       {PageHeader("RET   1040"), ClassHeader("XYZ"), ClassHeader("SUM")},
       {{"RET1040", 1, 1}, {"XYZ", 1, 2}, {"SUM", 1, 0}},
       2},
      {"the total is the last number given out, shared numbers included",
       {PageHeader("FRM   8863", '1'), PageHeader("FRM   8863", '2', "2"), ClassHeader("SUM")},
       {{"FRM8863", 1, 1}, {"FRM8863", 2, 1}, {"SUM", 1, 0}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto loaded = LoadLines(Pages(c.headers));
    EXPECT_EQ(c.rows, Rows(loaded.table));
    EXPECT_EQ(c.total, loaded.table.docNumberTotal);
  }
}

TEST(DocTableTest, AttachmentAndPaymentRowsAreRemembered) {
  auto loaded = LoadLines(Pages(
      {PageHeader("RET   1040"), ClassHeader("ATH"), ClassHeader("PMT"), ClassHeader("SUM")}));
  // These are row positions, not document numbers: the payment is row 3 but carries number 2,
  // because the attachment before it took none.
  EXPECT_EQ(2, loaded.table.athRow);
  EXPECT_EQ(3, loaded.table.pmtRow);
  EXPECT_EQ(4, loaded.table.docCount);  // the summary row is row docCount
}

TEST(DocTableTest, StatementsAreOrderedByKeyAndKeepTheirNumbers) {
  // clang-format off
  auto loaded = LoadLines(Pages({
      PageHeader("RET   1040"), PageHeader("SCH  A1040"), PageHeader("SCH  B1040"),
      PageHeader("SCH  C1040"),
      StatementHeader("STM012", "1.2000"),   // numbered 5
      StatementHeader("STM011", "1.1000"),   // 6
      StatementHeader("STM015", "1.1500"),   // 7
      PageHeader("FRM   W-2"),               // 8: ends the run of statements
      StatementHeader("STM020", "1.0500"),   // 9: a run of its own
      StatementHeader("STM021", "1.9000"),   // 10
      StatementHeader("STM022", "1.0500"),   // 11: equal keys keep file order
      ClassHeader("SUM"),
  }));
  // clang-format on
  EXPECT_EQ((std::vector<Row>{{"RET1040", 1, 1},
                              {"SCHA", 1, 2},
                              {"SCHB", 1, 3},
                              {"SCHC", 1, 4},
                              {"STM011", 1, 6},
                              {"STM015", 1, 7},
                              {"STM012", 1, 5},
                              {"FRMW-2", 1, 8},
                              {"STM020", 1, 9},
                              {"STM022", 1, 11},
                              {"STM021", 1, 10},
                              {"SUM", 1, 0}}),
            Rows(loaded.table));
  // The rows moved whole: their lines go with them.
  const DocRow& moved = loaded.table.rows[7];
  // Row 7 is STM012, printed first in its run and sorted last by its key 1.2. It must still point
  // at its own header, or later readers would take another statement's lines for it.
  EXPECT_EQ(StatementHeader("STM012", "1.2000"), loaded.lines.Line(moved.firstLine));
  EXPECT_EQ(moved.firstLine + 1, moved.lastLine);
}

TEST(DocTableTest, AStatementIdContinuesOnlyTheStatementJustBefore) {
  // clang-format off
  auto loaded = LoadLines(Pages({
      StatementHeader("STM038", "0.9999"), StatementHeader("STM038", "0.9999"),
      PageHeader("SCH  E1040"), StatementHeader("STM038", "0.9999"),
  }));
  // clang-format on
  EXPECT_EQ((std::vector<Row>{{"STM038", 1, 0}, {"SCHE", 1, 1}, {"STM038", 1, 0}}),
            Rows(loaded.table));
  EXPECT_EQ(2, loaded.table.rows[1].firstLine);
  EXPECT_EQ(5, loaded.table.rows[1].lastLine);
}

TEST(DocTableTest, ScheduleEStatementContinuationHeadersAreFixedUp) {
  // Positions 1-61 of a continuation header, then the tail from 62.
  const std::string head38 = PadTo(StatementHeader("STM038", "0.9999", "**", "SCHEDULE E"), 61);
  const std::string head40 = PadTo(StatementHeader("STM040", "0.9999", "**", "OTHER"), 61);
  struct Case {
    const char* name;
    std::string continuation;
    std::string expected;
    bool at_file_start = false;
  };
  // The move copies positions 62-69 onto 63-70 and blanks 62. In the first case the Z at 70 is
  // overwritten while the 9 at 71 stays put. Shorter lines keep their length, so the last
  // character drops off: AB@x loses its x. The @ is the code just below A, the edge of the test on
  // position 64.
  const Case cases[] = {
      {"two letters and a blank move right", head38 + "AB 12345Z9", head38 + " AB 123459"},
      {"a code below A at 64 counts as no letter", head38 + "AB@x", head38 + " AB@"},
      {"a missing 64th character counts as code 0; the line does not grow", head38 + "AB",
       head38 + " A"},
      {"three letters stay", head38 + "ABC12345", head38 + "ABC12345"},
      {"one letter stays", head38 + "A 123", head38 + "A 123"},
      {"a letter after a blank stays", head38 + " A 123", head38 + " A 123"},
      {"digits stay", head38 + "12 345", head38 + "12 345"},
      {"other statements stay", head40 + "AB 12345", head40 + "AB 12345"},
      {"a statement at the start of the file is too early", head38 + "AB 12345",
       head38 + "AB 12345", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first page repeats the start of the continuation header without its tail, so both name
    // the same statement and the second page is taken as its continuation.
    const std::string first = c.continuation.substr(0, 30);
    std::vector<std::string> file;
    if (!c.at_file_start) file = {"HDR", "#"};
    const long slot = static_cast<long>(file.size()) + 2;
    file.insert(file.end(), {first, "#", c.continuation, "D  1#", ClassHeader("SUM"), "#"});
    auto loaded = LoadLines(file);
    EXPECT_EQ(c.expected, loaded.lines.Line(slot));
    // Shows that the second page really was merged. Had it become a row of its own, the cases that
    // expect an unchanged line could pass without testing a continuation at all.
    EXPECT_EQ(2, loaded.table.docCount);  // the statement and the summary
  }
}

}  // namespace
}  // namespace mefgen

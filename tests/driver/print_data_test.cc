// Loading the print-data file: which lines are stored where, closing marks,
// the end after the summary page, and files far beyond the host's usual size
// or shape (nothing is cut, nothing crashes).
#include "mefgen/driver/print_data.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/driver/print_pages.h"

namespace mefgen {
namespace {

using testing::ClassHeader;
using testing::LoadLines;
using testing::PageHeader;
using testing::StatementHeader;

// Copies each slot from 0 to size() - 1 through Line(i) into strings of its own, so that a test
// can compare the whole stored file with one vector. A missing, extra or shifted line then fails
// the comparison.
std::vector<std::string> Stored(const PrintLines& lines) {
  std::vector<std::string> stored;
  for (long i = 0; i < lines.size(); ++i) stored.emplace_back(lines.Line(i));
  return stored;
}

TEST(LoadPrintDataTest, ClosingMarksAreRemovedFromContentLinesOnly) {
  const std::string ret = PageHeader("RET   1040");
  // clang-format off
  auto loaded = LoadLines({
      "HEADER SECTION",
      "F30  123456789#",     // closes the return-header section
      ret + "#",             // a header line keeps its "#"
      "X12 ABC#",
      "00000000ABC#",        // reads as 0: a content line, so a closing line
      ClassHeader("SUM"),
      "#",
  });
  // clang-format on
  EXPECT_EQ((std::vector<std::string>{"HEADER SECTION", "F30  123456789", ret + "#", "X12 ABC",
                                      "00000000ABC", ClassHeader("SUM"), ""}),
            Stored(loaded.lines));
  // Row 0 is the return header, the lines before the first page; it ends at its closing line, slot
  // 1.
  EXPECT_EQ(1, loaded.table.rows[0].lastLine);
  EXPECT_EQ(4, loaded.table.rows[1].lastLine);  // its latest closing line
  EXPECT_EQ(5, loaded.table.sumLine);
}

TEST(LoadPrintDataTest, NothingAfterTheSummaryPageIsRead) {
  // clang-format off
  auto loaded = LoadLines({
      "HDR", "#",
      ClassHeader("SUM"), "F1   1503", "#",
      "PRINTED AFTER THE SUMMARY", PageHeader("FRM   8863"), "#",
  });
  // clang-format on
  EXPECT_EQ(5, loaded.lines.size());
  // docCount leaves out row 0 but counts the summary page's own row, so 1 means the summary alone.
  // A row for FRM8863 would make it 2.
  EXPECT_EQ(1, loaded.table.docCount);  // nothing opened after the summary
  EXPECT_EQ("SUM", loaded.table.rows[1].docName);
  EXPECT_EQ(4, loaded.table.rows[1].lastLine);
}

TEST(LoadPrintDataTest, WithoutASummaryPageTheWholeFileIsRead) {
  auto loaded = LoadLines({"HDR", "#", PageHeader("RET   1040"), "F1   1", "#", "tail"});
  EXPECT_EQ(6, loaded.lines.size());
  // Here 0 stands for "no summary page", not for a summary in slot 0.
  EXPECT_EQ(0, loaded.table.sumLine);
  EXPECT_EQ("tail", loaded.lines.Line(5));
  EXPECT_EQ("", loaded.lines.Line(6));  // past the stored lines: empty
}

TEST(LoadPrintDataTest, AFileThatStartsWithAHeaderLineHasAnEmptyReturnHeader) {
  auto loaded = LoadLines({PageHeader("RET   1040"), "F1   1", "#", ClassHeader("SUM"), "#"});
  EXPECT_EQ(0, loaded.table.rows[0].firstLine);
  EXPECT_EQ(0, loaded.table.rows[0].lastLine);
  EXPECT_EQ(0, loaded.table.rows[1].firstLine);
  EXPECT_EQ(2, loaded.table.rows[1].lastLine);
}

TEST(LoadPrintDataTest, ADroppedHeaderLineLeavesNoGap) {
  // clang-format off
  auto loaded = LoadLines({
      "HDR", "#",
      PageHeader("FRM   8863", '1'), "P1 LINE", "#",
      PageHeader("FRM   8863", '2'), "P2 LINE", "#",   // continues the copy
      ClassHeader("SUM"), "#",
  });
  // clang-format on
  EXPECT_EQ((std::vector<std::string>{"HDR", "", PageHeader("FRM   8863", '1'), "P1 LINE", "",
                                      "P2 LINE", "", ClassHeader("SUM"), ""}),
            Stored(loaded.lines));
  EXPECT_EQ(6, loaded.table.rows[1].lastLine);
  EXPECT_EQ(7, loaded.table.sumLine);
  // Each slot still knows the file line it holds.
  EXPECT_EQ(4, loaded.lines.FileLine(4));
  EXPECT_EQ(6, loaded.lines.FileLine(5));
  EXPECT_EQ(9, loaded.lines.FileLine(8));
}

TEST(LoadPrintDataTest, ADroppedHeaderAtTheEndOfTheFileLeavesNothingBehind) {
  // The repeated header is dropped as the very last line, with no later line to take over its
  // slot. The size must therefore be 4, not 5, and no second row may open.
  auto loaded = LoadLines({"HDR", "#", PageHeader("SCH  A1040"), "#", PageHeader("SCH  A1040")});
  EXPECT_EQ(4, loaded.lines.size());
  EXPECT_EQ(1, loaded.table.docCount);
}

TEST(LoadPrintDataTest, EmptyFileGivesAnEmptyTable) {
  // LoadLines also numbers and orders the table by default, so those two steps must cope with zero
  // lines and zero documents as well.
  auto loaded = LoadLines({});
  EXPECT_EQ(0, loaded.lines.size());
  EXPECT_EQ(0, loaded.table.docCount);
  EXPECT_EQ(0, loaded.table.docNumberTotal);
  EXPECT_EQ(kNoRow, loaded.table.athRow);
}

TEST(LoadPrintDataTest, LongLinesAreKeptWhole) {
  const std::string long_field = "F1   " + std::string(100000, '7');
  // The "#" comes after 100,000 spaces, so a cut at any shorter width would lose it; as a header
  // line it must also keep the mark.
  const std::string long_header = PageHeader("RET   1040") + std::string(100000, ' ') + "#";
  auto loaded = LoadLines({"HDR", "#", long_header, long_field, "#", ClassHeader("SUM"), "#"});
  EXPECT_EQ(long_header, loaded.lines.Line(2));
  EXPECT_EQ(long_field, loaded.lines.Line(3));
  EXPECT_EQ("RET1040", loaded.table.rows[1].docName);
  EXPECT_EQ(2, loaded.table.docCount);
}

TEST(LoadPrintDataTest, ALargeReturnIsReadWithoutCuts) {
  // 5,000 documents over 200,000 lines: far past 3001 lines and 96 rows.
  std::vector<std::string> file = {"HDR", "#"};
  const int kDocuments = 5000;
  for (int d = 1; d <= kDocuments; ++d) {
    // The third argument gives each page its own copy number. With equal ones the pages would be
    // taken as repeats of one copy, like the SCH page above, and open no rows.
    file.push_back(PageHeader("FRM   W-2", '1', std::to_string(d)));
    // A header, 38 filler lines and a closing line make 40 lines per document: 5,000 x 40 =
    // 200,000, and the two lines before and after give 200,004.
    for (int k = 0; k < 38; ++k) file.push_back("X LINE " + std::to_string(k));
    file.push_back("F1   " + std::to_string(d) + "#");
  }
  file.push_back(ClassHeader("SUM"));
  file.push_back("#");
  ASSERT_GT(file.size(), 200000u);

  auto loaded = LoadLines(file);

  EXPECT_EQ(static_cast<long>(file.size()), loaded.lines.size());
  // The summary page has a row but no document number, hence 5,001 rows against 5,000 numbers.
  EXPECT_EQ(kDocuments + 1, loaded.table.docCount);
  EXPECT_EQ(kDocuments, loaded.table.docNumberTotal);
  // Row 0 is the return header, so document d sits in row d.
  const DocRow& last = loaded.table.rows[kDocuments];
  EXPECT_EQ("FRMW-2", last.docName);
  EXPECT_EQ(kDocuments, last.copyNo);
  EXPECT_EQ(kDocuments, last.docNumber);
  EXPECT_EQ("F1   5000", loaded.lines.Line(last.lastLine));
  EXPECT_EQ("SUM", loaded.table.rows[kDocuments + 1].docName);
}

TEST(LoadPrintDataTest, BinaryJunkBuildsATableWithoutHarm) {
  // The fixed seed yields the same bytes on each run, so a failing round can be repeated.
  std::mt19937 random(20200101);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> file;
    for (int i = 0; i < 300; ++i) {
      std::string line;
      const int length = static_cast<int>(random() % 120);
      for (int k = 0; k < length; ++k) {
        char c = static_cast<char>(random() % 256);
        // A CR or LF inside an entry could split it into several file lines.
        if (c != '\r' && c != '\n') line.push_back(c);
      }
      // Some lines look like headers, some of a known class.
      if (i % 7 == 0) line = "1" + line;
      // Multiples of 21 are multiples of 7 too, so this text goes in front of the "1" just added.
      // Of the 300 lines, 15 become statement headers and 28 keep a leading "1".
      if (i % 21 == 0) line = "00000001STM038 STM038 1.0000**" + line;
      file.push_back(line);
    }
    auto loaded = LoadLines(file);
    const DocTable& table = loaded.table;
    // Every opened row is counted, so every walk covers every row.
    ASSERT_LT(table.docCount, static_cast<long>(table.rows.size()));
    EXPECT_EQ(table.currentRow, table.docCount);
    // The ASSERT_LT above ends the test when row docCount does not exist, which keeps this index
    // in range.
    for (long r = 1; r <= table.docCount; ++r) {
      EXPECT_LE(table.rows[r].firstLine, loaded.lines.size());
      EXPECT_LE(table.rows[r].lastLine, loaded.lines.size());
    }
  }
}

TEST(LoadPrintDataTest, StatementPagesExtendTheirRowUntilTheNextDocument) {
  // clang-format off
  auto loaded = LoadLines({
      "HDR", "#",
      StatementHeader("STM038", "1.0000"), "D  A", "#",
      StatementHeader("STM038", "1.0000"), "D  B#",
      StatementHeader("STM040", "1.0000"), "#",
      ClassHeader("SUM"), "#",
  });
  // clang-format on
  const DocTable& table = loaded.table;
  EXPECT_EQ(3, table.docCount);
  EXPECT_EQ("STM038", table.rows[1].docName);
  EXPECT_EQ(2, table.rows[1].firstLine);
  EXPECT_EQ(6, table.rows[1].lastLine);
  EXPECT_EQ("STM040", table.rows[2].docName);
  EXPECT_EQ(8, table.rows[2].lastLine);
}

}  // namespace
}  // namespace mefgen

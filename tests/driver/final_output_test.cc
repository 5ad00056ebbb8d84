// The final output: where its copy of the XML ends (after the first line that
// is exactly "</Return>"), however the file's blocks break; and that only the
// XML the run wrote, unchanged since, ever reaches E-FILE.
#include "mefgen/driver/final_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/driver/run_stories.h"
#include "tests/support/case_names.h"

namespace mefgen {
namespace {

using testing::CopyStory;
using testing::FolderNames;
using testing::NameFromCase;
using testing::RunFolder;
using testing::RunProgram;
using testing::ScreenRow;
using testing::WriteValidatorScript;

// The copy of `xml` when its blocks come `block` bytes at a time.
std::string CopyOf(const std::string& xml, size_t block) {
  // One object sees all the pieces in order, because both the end line and its CR LF may be split
  // between two of them. "</Return>\r" is 10 bytes, so with blocks of 10 the LF of a first end
  // line arrives at the start of the second piece and still belongs to the copy.
  ReturnCopyEnd copy_end;
  std::string copy;
  for (size_t at = 0; at < xml.size(); at += block) {
    std::string_view piece = std::string_view(xml).substr(at, block);
    // Take gives the number of leading bytes of this piece that belong to the copy. The loop goes
    // on after the end line has passed, so later pieces must add nothing.
    copy.append(piece.substr(0, copy_end.Take(piece)));
  }
  // Tail can be asked for only after the last piece, when it is known that no more bytes come. An
  // open last line such as "<b>" gets its CR LF here, while an empty file gets nothing.
  copy.append(copy_end.Tail());
  return copy;
}

struct CopyCase {
  const char* name;
  std::string xml;
  std::string copy;
};

class CopyEnd : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyEnd, ComesAfterTheFirstReturnEndLine) {
  const CopyCase& c = GetParam();
  // Blocks of 1 put a break at every possible place. Blocks of 1000 are longer than any of the
  // cases, so there the whole text comes as one piece. The copy must be the same for all the
  // sizes.
  for (size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{10}, size_t{1000}}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(c.copy, CopyOf(c.xml, block));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, CopyEnd, ::testing::Values(
    CopyCase{"the_last_line",       "<a>\r\n</Return>\r\n",                 "<a>\r\n</Return>\r\n"},
    CopyCase{"an_inner_line",       "<a>\r\n</Return>\r\n<b>\r\n</Return>\r\n", "<a>\r\n</Return>\r\n"},
    CopyCase{"the_first_line",      "</Return>\r\nrest\r\n",               "</Return>\r\n"},
    CopyCase{"only_whole_lines",    "x</Return>\r\n</Return> \r\n\t</Return>\r\n</Return>x\r\n</Return>\r\n",
                                    "x</Return>\r\n</Return> \r\n\t</Return>\r\n</Return>x\r\n</Return>\r\n"},
    CopyCase{"near_misses",         "</Return\r\n</Return>>\r\n<</Return>\r\n</Ret</Return>\r\n</Return>\nrest",
                                    "</Return\r\n</Return>>\r\n<</Return>\r\n</Ret</Return>\r\n</Return>\n"},
    CopyCase{"lf_ends",             "<a>\n</Return>\nmore\n",              "<a>\n</Return>\n"},
    CopyCase{"lone_cr_ends",        "<a>\r</Return>\rmore",                "<a>\r</Return>\r"},
    CopyCase{"cr_cr_lf",            "</Return>\r\r\nx",                    "</Return>\r"},
    CopyCase{"no_end_line",         "<a>\r\n<b>\r\n",                      "<a>\r\n<b>\r\n"},
    CopyCase{"an_open_last_line",   "<a>\r\n<b>",                          "<a>\r\n<b>\r\n"},
    CopyCase{"an_open_return_line", "<a>\r\n</Return>",                    "<a>\r\n</Return>\r\n"},
    CopyCase{"empty",               "",                                    ""}),
    NameFromCase());
// clang-format on

struct ChangeCase {
  // The changes cover a shorter file, a longer one and one of equal length with a different
  // letter, so comparing sizes would not be enough to tell a changed XML.
  const char* name;
  const char* validator;  // what it does to the XML ($1) before it passes it
  const char* message;    // the error screen's; none when the final output is written
};

class ChangedXml : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedXml, NeverReachesEFile) {
  const ChangeCase& c = GetParam();
  RunFolder folder;
  CopyStory(folder, "simple_return");
  // The script ends with a passing report whatever it did to the XML before. The verdict therefore
  // never refuses the return here, and only the run's own check of the XML can keep it out of
  // E-FILE.
  WriteValidatorScript(folder, std::string(c.validator) + "\necho 'Completed with 0 errors'\n");
  auto run = RunProgram(folder);
  EXPECT_EQ(0, run.exit_status);
  if (c.message == nullptr) {
    // The name joins the name control SMIT and the last four digits of the SSN 123456789.
    EXPECT_EQ("Generating final output E-FILE\\SMIT6789.IRS.", ScreenRow(run.screen, 6));
    EXPECT_EQ("", ScreenRow(run.screen, 10));
    // An equal copy moved over the XML is a different file with the same bytes, and it is
    // accepted. What counts is the content, not which file holds it.
    EXPECT_EQ(folder.Read("E-FBAK/R0001.XML"), folder.Read("E-FILE/SMIT6789.IRS"));
    EXPECT_EQ((std::vector<std::string>{"SMIT6789.IRS"}), FolderNames(folder, "E-FILE"));
    return;
  }
  // The 19 blanks put the message at column 20 of row 10.
  EXPECT_EQ(std::string(19, ' ') + c.message, ScreenRow(run.screen, 10));
  // The whole folder is listed, not just the expected name, so a partial output left under another
  // name would fail the test too.
  EXPECT_EQ((std::vector<std::string>{}), FolderNames(folder, "E-FILE"));
  EXPECT_TRUE(folder.Exists("E-FBAK/R0001.XML"));  // kept for the diagnosis
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Validators, ChangedXml, ::testing::Values(
    ChangeCase{"cut_short",            "truncate -s -20 \"$1\"", "Report Error  62/Line  73 to Quarnby."},
    ChangeCase{"cut_after_the_header", "truncate -s 200 \"$1\"", "Report Error  62/Line  73 to Quarnby."},
    ChangeCase{"emptied",              ": > \"$1\"",             "Report Error  62/Line  73 to Quarnby."},
    ChangeCase{"one_byte_more",        "printf ' ' >> \"$1\"",   "Report Error  62/Line  73 to Quarnby."},
    ChangeCase{"one_byte_changed",     "sed -i 's/SMIT/SMYT/' \"$1\"",
                                                                 "Report Error  62/Line  73 to Quarnby."},
    ChangeCase{"made_a_link_to_a_copy", "cp \"$1\" COPY.XML && ln -sf ../COPY.XML \"$1\"",
                                                                 "Report Error  2/Line  72 to Quarnby."},
    ChangeCase{"replaced_by_an_equal_copy", "cp \"$1\" COPY.XML && mv COPY.XML \"$1\"", nullptr},
    ChangeCase{"left_alone",           ":",                      nullptr}),
    NameFromCase());
// clang-format on

}  // namespace
}  // namespace mefgen

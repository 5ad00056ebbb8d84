// Choosing and loading mapping scripts: where a script ends, what is refused,
// and which script a statement is written with.
#include "mefgen/mapping/script_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mefgen/common/failure.h"
#include "mefgen/common/script_cache.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/platform/text_file.h"
#include "tests/support/case_names.h"
#include "tests/support/fixture.h"
#include "tests/support/print_data_lines.h"
#include "tests/support/run_scene.h"

namespace mefgen::testing {
namespace {

std::vector<std::string> Lines(long count, const std::string& text) {
  return std::vector<std::string>(count, text);
}

struct LoadCase {
  const char* name;
  std::vector<std::string> file;  // the file's lines, each ended by CR LF
  long last_script_line;          // -2: refused
  std::string message;
};

class LoadScriptCase : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadScriptCase, EndsAtTheFirstEndLine) {
  const LoadCase& c = GetParam();
  RunFolder folder;
  folder.Write("MEF2020/FRM1116.hss", CrLf(c.file));
  TestRun run(folder);
  RunContext& ctx = run.ctx();
  ctx.script.scriptName = "FRM1116";
  bool refused = false;
  try {
    LoadScript(ctx);
  } catch (const RunEnded&) {
    refused = true;
  }
  if (c.last_script_line == -2) {
    ASSERT_TRUE(refused);
    EXPECT_EQ(c.message, run.console().Row(10).substr(19));
    return;
  }
  ASSERT_FALSE(refused) << run.console().Row(10);
  EXPECT_EQ(c.last_script_line, ctx.script.lastScriptLine);
  EXPECT_EQ("3210", ctx.lineMarker);
}

std::vector<std::string> With(std::vector<std::string> lines,
                              const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadScriptCase,
    ::testing::Values(
        LoadCase{"an end line after the content", {"&cDoc", "AAmt", "1", "&eDoc", "&f"}, 3, ""},
        LoadCase{"an end line first", {"&f", "&cDoc"}, -1, ""},
        LoadCase{"a blank after &f is no end line", {"&cDoc", "&f ", "&eDoc", "&f"}, 2, ""},
        LoadCase{"the end line as the 601st line", With(With({"&cDoc"}, Lines(599, "&n")), {"&f"}),
                 599, ""},
        LoadCase{"601 lines without an end line",
                 With(With({"&cIRS1116"}, Lines(600, "&n")), {"&f"}), -2,
                 "IRS1116 exceeds maxhss ( 600 )!"},
        LoadCase{"a short file without an end line",
                 {"&cIRS1116", "AAmt", "1", "&eIRS1116"},
                 -2,
                 "IRS1116 exceeds maxhss ( 600 )!"},
        LoadCase{"an empty file", {}, -2, " exceeds maxhss ( 600 )!"}),
    NameFromCase());

struct NameCase {
  const char* what;
  std::string name;       // a record id or form name from the print data
  std::string reachable;  // the file the name would have reached
};

class UnsafeScriptName : public ::testing::TestWithParam<NameCase> {};

// A name that would lead out of MEF2020 (or be cut short by a NUL byte)
// names no script, even where a file by that path exists.
TEST_P(UnsafeScriptName, IsAScriptThatDoesNotExist) {
  const NameCase& c = GetParam();
  RunFolder folder;
  folder.Write(c.reachable, CrLf({"&cDoc", "&eDoc", "&f"}));
  TestRun run(folder);
  run.ctx().script.scriptName = c.name;
  EXPECT_THROW(LoadScript(run.ctx()), RunEnded);
  std::string shown = c.name;  // as the screen shows it: a NUL byte as a blank
  std::replace(shown.begin(), shown.end(), '\0', ' ');
  EXPECT_EQ(shown + " not yet supported for e-file!", run.console().Row(10).substr(19));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, UnsafeScriptName, ::testing::Values(
    NameCase{"up_and_out",         "..\\STM38",          "STM38.hss"},
    NameCase{"up_with_a_slash",    "../STM38",            "STM38.hss"},
    NameCase{"a_sub_folder",       "FRM\\1040",          "MEF2020/FRM/1040.hss"},
    NameCase{"dots_in_a_form",     "FRM../X",             "MEF2020/FRM../X.hss"},
    NameCase{"a_nul_byte",         std::string("FRM\0X", 5), "MEF2020/FRM"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.what); });
// clang-format on

TEST(LoadScript, ReadsNothingAfterTheEndLine) {
  RunFolder folder;
  folder.Write("MEF2020/FRM1116.hss", CrLf({"&cDoc", "&eDoc", "&f", "SECOND", "&f"}));
  TestRun run(folder);
  RunContext& ctx = run.ctx();
  ctx.script.scriptName = "FRM1116";
  LoadScript(ctx);
  EXPECT_EQ(1, ctx.script.lastScriptLine);
  EXPECT_EQ("&f", ctx.script.Line(2));
  EXPECT_EQ("", ctx.script.Line(3));
}

TEST(LoadScript, ReadsLinesEndingInLfOrLoneCr) {
  RunFolder folder;
  folder.Write("MEF2020/FRM1116.hss", "&cDoc\nAAmt \r1\r\n&eDoc\n&f\n");
  TestRun run(folder);
  RunContext& ctx = run.ctx();
  ctx.script.scriptName = "FRM1116";
  LoadScript(ctx);
  EXPECT_EQ(3, ctx.script.lastScriptLine);
  EXPECT_EQ("AAmt ", ctx.script.Line(1));  // a trailing blank is part of the name
  EXPECT_EQ("1", ctx.script.Line(2));
}

// `lines` written `times` times over.
std::string RepeatedLines(std::string_view lines, int times) {
  std::string bytes;
  for (int k = 0; k < times; ++k) bytes += lines;
  return bytes;
}

// A script's lines are the lines a LineReader reads from the same bytes,
// however the bytes come in blocks: a CR LF or a lone CR at a block's edge,
// a last line without an end, empty lines past the end of the bytes.
TEST(ReadScriptText, SplitsLinesAsTheLineReaderDoes) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"lines ended by CR LF", "&cDoc\r\nAAmt\r\n1\r\n&eDoc\r\n&f\r\nafter\r\n"},
      {"lines ended by LF and lone CR", "&cDoc\nAAmt \r1\r\n\r\r\n\n&eDoc\r&f\r"},
      {"CR LF CR LF and LF CR", "&cDoc\r\n\r\nA\n\rB\r\r\n&f"},
      {"a last line without an end", "&cDoc\r\n&eDoc\r\n&f"},
      {"no end line at all", "&cDoc\r\nAAmt\r1"},
      {"a trailing CR", "&cDoc\r"},
      {"nothing", ""},
      {"lines longer than sixteen bytes", "&cIRS1040ScheduleBenchmarkDocument\r\n" +
                                              std::string(15, 'A') + "\r\n" + std::string(16, 'B') +
                                              "\n" + std::string(17, 'C') + "\r" +
                                              std::string(33, 'D') + "\r\n\r\n&f"},
      {"more lines than a script may have", RepeatedLines("A\r\nB\nC\r", 250)},
      {"as many lines as a script may have, the last its end line",
       RepeatedLines("A\r\n", 600) + "&f\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChoppedSource whole(c.bytes, c.bytes.size() + 1);
    LineReader reader;
    reader.Attach(whole);
    std::vector<std::string> expected;
    for (long i = 0; i <= kMaxHss; ++i) {
      expected.push_back(reader.ReadLine());
      if (IsEndLine(expected.back())) break;
    }
    for (size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{16}, size_t{17},
                         size_t{31}, c.bytes.size() + 1}) {
      SCOPED_TRACE(block);
      ChoppedSource chopped(c.bytes, block);
      ScriptText text;
      const bool ended = ReadScriptText(chopped, text);
      std::vector<std::string> lines;
      for (long i = 0; i < text.lineCount(); ++i) lines.emplace_back(text.Line(i));
      EXPECT_EQ(expected, lines);
      EXPECT_EQ(IsEndLine(expected.back()), ended);
    }
  }
}

// SelectScript: a statement is written with the script of its record id
// (characters 16-21 of its header line); every other document with the
// script of its name.
TEST(SelectScript, NamesTheScriptOfTheCurrentRow) {
  RunScene scene;
  scene.folder().WriteScript("STM038", {"&cStatement", "&eStatement"});
  scene.folder().WriteScript("SCHA", {"&cIRS1040ScheduleA", "&eIRS1040ScheduleA"});
  RunContext& ctx = scene.ctx();
  AddDocument(ctx, "STM001", {"00000001STM001 STM038 1.5000"}, 1);
  AddDocument(ctx, "SCHA", {ScheduleHeader("A")}, 2);
  ctx.script.Set(5, "LEFT OVER");

  ctx.state.currentRow = 1;
  SelectScript(ctx);
  EXPECT_EQ("STM038", ctx.script.scriptName);
  EXPECT_EQ(kStatementMode, ctx.script.scriptMode);
  EXPECT_EQ("&cStatement", ctx.script.Line(0));
  EXPECT_EQ("", ctx.script.Line(5));  // every line is emptied first

  ctx.state.currentRow = 2;
  SelectScript(ctx);
  EXPECT_EQ("SCHA", ctx.script.scriptName);
  EXPECT_EQ(kFormMode, ctx.script.scriptMode);
  EXPECT_EQ(1, ctx.script.lastScriptLine);
}

}  // namespace
}  // namespace mefgen::testing

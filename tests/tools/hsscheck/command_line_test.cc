// build/hsscheck as a script author runs it: one line a finding in the form
// editors and compilers use, exit status 1 when there is an error, 0 when
// there are only warnings or nothing, 2 for a call without scripts.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/hsscheck/checker_fixture.h"

namespace mefgen::testing {
namespace {

// Runs the checker program through the shell and tests what its user sees: the printed lines and
// the exit status. The tests that need scripts make their own scratch copy, change it with Edit
// where a finding is wanted, and build the expected text from the same object's paths, because the
// scratch folder's path appears in the output.
std::string Checker() { return "./hsscheck"; }

TEST(CommandLine, CleanScriptsPrintNothingAndExitZero) {
  SampleScripts scripts;
  const CommandRun run =
      RunCommand(Checker() + " '" + scripts.Path("RET1040") + "' '" + scripts.Path("STM038") + "'");
  EXPECT_EQ("", run.output);
  EXPECT_EQ(0, run.status);
}

TEST(CommandLine, AnErrorIsPrintedAtItsFileAndLineAndExitsOne) {
  SampleScripts scripts;
  scripts.Edit("RET1040", {Insert(4, {""})}, "RET1040");
  const CommandRun run = RunCommand(Checker() + " '" + scripts.Path("RET1040") + "'");
  // The whole output is compared, so a second finding would fail the test too.
  EXPECT_EQ(scripts.Path("RET1040") +
                ":4: error: a blank line cannot stand at the top level; the run ends with "
                "\"Report unexpected error in line 9014 to Quarnby.\"\n",
            run.output);
  EXPECT_EQ(1, run.status);
}

TEST(CommandLine, WarningsAloneExitZero) {
  SampleScripts scripts;
  scripts.Edit("FRM8863", {Replace(27, "25")}, "FRM8863");
  const CommandRun run = RunCommand(Checker() + " '" + scripts.Path("FRM8863") + "'");
  // Position 0 means that the output begins with this finding; the rest of the message is left
  // open.
  EXPECT_EQ(0u, run.output.find(scripts.Path("FRM8863") + ":27: warning: "));
  EXPECT_EQ(0, run.status);
}

TEST(CommandLine, FindingsComeFileByFileInLineOrder) {
  SampleScripts scripts;
  scripts.Edit("RET1040", {Replace(7, "0"), Insert(4, {""})}, "RET1040");
  scripts.Edit("FRM8863", {Replace(27, "25")}, "FRM8863");
  const CommandRun run = RunCommand(Checker() + " '" + scripts.Path("RET1040") + "' '" +
                                    scripts.Path("FRM8863") + "'");
  const std::string ret = scripts.Path("RET1040");
  const size_t first = run.output.find(ret + ":4: error: ");
  const size_t second = run.output.find(ret + ":8: error: ");
  const size_t third = run.output.find(scripts.Path("FRM8863") + ":27: warning: ");
  EXPECT_EQ(0u, first) << run.output;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_EQ(1, run.status);
}

TEST(CommandLine, AScriptThatCannotBeReadIsAnError) {
  SampleScripts scripts;
  const CommandRun run = RunCommand(Checker() + " '" + scripts.Folder() + "/NONE.hss'");
  EXPECT_EQ(scripts.Folder() + "/NONE.hss:1: error: cannot be read\n", run.output);
  EXPECT_EQ(1, run.status);
}

TEST(CommandLine, AWholeFolderWithOnlyWarningsExitsZero) {
  SampleScripts scripts;
  // The argument is the folder itself, not a list of scripts.
  const CommandRun run = RunCommand(Checker() + " '" + scripts.Folder() + "'");
  EXPECT_EQ(0u, run.output.find(scripts.Folder() + "/STM001.hss:1: warning: statement kind "
                                                   "STM001"))
      << run.output;
  EXPECT_EQ(0, run.status);
}

TEST(CommandLine, WithoutArgumentsShowsUsageAndExitsTwo) {
  // RunCommand captures standard output alone, so standard error is merged into it to catch the
  // usage text on either stream.
  const CommandRun run = RunCommand(Checker() + " 2>&1");
  EXPECT_EQ("usage: hsscheck FILE.hss... | hsscheck MEF2020\n", run.output);
  EXPECT_EQ(2, run.status);
}

}  // namespace
}  // namespace mefgen::testing

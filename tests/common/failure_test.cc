// The error screen and its messages: what the operator reads, which file the
// key removes (the XML while it is written, the final output once it is
// complete, nothing after Ctrl+D), and that no file stays open meanwhile.
#include "mefgen/common/failure.h"

#include <gtest/gtest.h>

#include <string>

#include "mefgen/common/run_context.h"
#include "tests/support/fixture.h"

namespace mefgen {
namespace {

using testing::RunFolder;
using testing::TestRun;

// Nineteen blanks, so text that follows starts in column 20, counting from 1.
const std::string kAt20(19, ' ');

TEST(FailureMessageTest, MessagesKeepTheirExactForm) {
  EXPECT_EQ("Report Error  2/Line  10 to Quarnby.", GenericFailureMessage(2, 10));
  EXPECT_EQ("Report Error  61/Line  71 to Quarnby.", GenericFailureMessage(61, 71));
  EXPECT_EQ("STM038 line 7: cannot be interpreted.",
            MalformedScriptMessage("STM038", 7, "cannot be interpreted."));
  const std::string longest = MalformedScriptMessage(
      "GRP3800", 600, "a reason far too long to fit on the error screen's line");
  EXPECT_EQ(60u, longest.size());
  EXPECT_EQ("GRP3800 line 600: a reason", longest.substr(0, 26));
}

// Sets up the files an error screen may delete and shows it.
struct ScreenOutcome {
  std::string screen;
  bool xml_exists;
  bool irs_exists;
  bool xml_open_at_key;
};

// Runs one error screen in a folder of its own, so deletions in one call never show in another.
// The stream ctx.xml writes to a separate .open file, which lets the test judge closing and
// flushing apart from the removal of R0001.XML. The colors and the flushed text are checked here,
// for every caller.
ScreenOutcome ShowWith(bool xml_complete, int key, const std::string& message) {
  RunFolder folder;
  folder.Write("E-FBAK/R0001.XML", "<partial");
  folder.Write("E-FILE/SMIT6789.IRS", "final");
  TestRun run(folder, {key});
  RunContext& ctx = run.ctx();
  // The context holds backslash paths while the folder helper uses slashes; both must reach the
  // same file for the deletion cases to hold.
  ctx.xmlPath = "E-FBAK\\R0001.XML";
  ctx.irsPath = "E-FILE\\SMIT6789.IRS";
  ctx.xmlComplete = xml_complete;
  ctx.lineMarker = "9014";
  EXPECT_TRUE(ctx.xml.Create("E-FBAK/R0001.XML.open"));
  ctx.xml.Write("<unfinished");

  ScreenOutcome outcome;
  // Starts as true so that a screen which never waits for a key fails the caller's check that the
  // file was closed.
  bool open_at_key = true;
  // The copy is needed because the wrapper replaces ctx.waitForKey; calling the member from inside
  // it would recurse without end.
  const auto keys = ctx.waitForKey;
  ctx.waitForKey = [&] {
    open_at_key = ctx.xml.is_open();
    return keys();
  };
  EXPECT_THROW(ShowErrorScreen(ctx, message), RunEnded);
  outcome.screen = run.console().ScreenText();
  outcome.xml_exists = folder.Exists("E-FBAK/R0001.XML");
  outcome.irs_exists = folder.Exists("E-FILE/SMIT6789.IRS");
  outcome.xml_open_at_key = open_at_key;
  EXPECT_EQ(kColorYellow, run.console().foreground());
  EXPECT_EQ(kColorBrightRed, run.console().background());
  // What was written of the XML is on disk before the operator decides.
  EXPECT_EQ("<unfinished", folder.Read("E-FBAK/R0001.XML.open"));
  return outcome;
}

TEST(ErrorScreenTest, TheScreenHasThreeLinesAtColumn20) {
  ScreenOutcome outcome = ShowWith(false, 'x', "Report Error  2/Line  40 to Quarnby.");
  // Nine line ends bring the cursor to row 10, and the doubled ones leave a blank row between, so
  // the texts stand in rows 10, 12 and 14.
  const std::string expected = std::string(9, '\n') + kAt20 +
                               "Report Error  2/Line  40 to Quarnby.\n\n" + kAt20 +
                               "e-file output will NOT be generated.\n\n" + kAt20 +
                               "Press any key to return to Print Menu.\n";
  EXPECT_SAME_TEXT(expected, outcome.screen);
  EXPECT_FALSE(outcome.xml_open_at_key);
}

TEST(ErrorScreenTest, TheKeyDecidesWhatIsDeleted) {
  struct Case {
    const char* name;
    bool xml_complete;
    int key;
    bool xml_exists;
    bool irs_exists;
  };
  const Case cases[] = {
      {"while the XML is written", false, 'x', false, true},
      {"after the XML is complete", true, 'x', true, false},
      {"end of input is an ordinary key", false, -1, false, true},
      {"Ctrl+D while writing keeps everything", false, 4, true, true},
      {"Ctrl+D after completion keeps everything", true, 4, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenOutcome outcome = ShowWith(c.xml_complete, c.key, "message");
    EXPECT_EQ(c.xml_exists, outcome.xml_exists);
    EXPECT_EQ(c.irs_exists, outcome.irs_exists);
  }
}

TEST(ErrorScreenTest, FailureEntriesPickTheirMessages) {
  RunFolder folder;
  // One context serves all the failures below, so each must put its own message in row 10 over the
  // one before.
  TestRun run(folder);
  RunContext& ctx = run.ctx();
  auto row10 = [&] { return run.console().Row(10); };

  // Without a code argument the entry reports error 2; the next call passes its own code.
  EXPECT_THROW(FailFileOperation(ctx, kPointOpenCurfile), RunEnded);
  EXPECT_EQ(kAt20 + "Report Error  2/Line  10 to Quarnby.", row10());
  EXPECT_THROW(FailFileOperation(ctx, kPointWriteFinal, kCodeWriteFailed), RunEnded);
  EXPECT_EQ(kAt20 + "Report Error  61/Line  71 to Quarnby.", row10());

  ctx.script.scriptName = "FRM9999";
  EXPECT_THROW(ReportMissingScript(ctx), RunEnded);
  EXPECT_EQ(kAt20 + "FRM9999 not yet supported for e-file!", row10());

  ctx.lineMarker = "9500";
  EXPECT_THROW(ReportUnexpected(ctx), RunEnded);
  EXPECT_EQ(kAt20 + "Report unexpected error in line 9500 to Quarnby.", row10());

  EXPECT_THROW(ReportMalformedScript(ctx, 7, "cannot be interpreted."), RunEnded);
  EXPECT_EQ(kAt20 + "FRM9999 line 7: cannot be interpreted.", row10());
}

TEST(ErrorScreenTest, BeforeXmlPathIsFormedNothingIsDeleted) {
  RunFolder folder;
  folder.MakeFolder("E-FBAK");
  folder.Write("E-FBAK/EFLOG20.DAT", "log\r\n");
  TestRun run(folder);
  EXPECT_THROW(FailFileOperation(run.ctx(), kPointOpenCurfile), RunEnded);
  EXPECT_EQ("log\r\n", folder.Read("E-FBAK/EFLOG20.DAT"));
  // The operator is still asked for one key although there is nothing to delete.
  EXPECT_EQ(1, run.keys_taken());
}

TEST(ProgressTest, MarkProgressParksTheCursorAtRow10) {
  RunFolder folder;
  TestRun run(folder);
  // Moves the cursor off the expected spot first, so row 10, column 1 can only come from
  // MarkProgress.
  run.console().Locate(3, 7);
  MarkProgress(run.ctx(), "2150");
  EXPECT_EQ("2150", run.ctx().lineMarker);
  EXPECT_EQ(10, run.console().cursor_row());
  EXPECT_EQ(1, run.console().cursor_column());
}

}  // namespace
}  // namespace mefgen

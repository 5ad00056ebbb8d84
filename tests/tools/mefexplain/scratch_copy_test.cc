// The explainer reads the run folder without following links and runs
// nothing that could reach outside it: a link is left out of the scratch
// copy (and named), a CURFILE.TXT that leads outside is refused, and
// nothing outside the run folder or in it is changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/tools/mefexplain/demo_folder.h"

namespace mefgen::testing {
namespace {

namespace fs = std::filesystem;

// Runs the explainer on a sample return in which a file or folder has been swapped for a link, or
// CURFILE.TXT points elsewhere or is gone. Each row supplies a setup function that prepares the
// run folder and a second folder outside it; the shared test then snapshots both, runs the program
// and compares output, status and both folders. Links and a missing CURFILE.TXT are expected to
// give a report with status 1, paths that lead outside a refusal with status 2.
struct LinkCase {
  const char* name;
  // Sets up the run folder (the demo installed) with `outside` beside it.
  void (*setup)(const RunFolder& folder, const RunFolder& outside);
  int exit_status;
  std::vector<std::string> told;  // lines on standard output
  std::string errors;             // standard error, exactly
};

// Puts a link in place of something the sample installed. The old entry has to go first, because
// create_symlink fails on a path that exists; remove_all also takes a folder that still has files
// in it.
void Link(const RunFolder& folder, const std::string& relative, const std::string& target) {
  fs::remove_all(fs::path(folder.path()) / relative);
  fs::create_symlink(target, fs::path(folder.path()) / relative);
}

// clang-format off
const LinkCase kLinkCases[] = {
    {"ScriptThatIsALink",
     [](const RunFolder& folder, const RunFolder& outside) {
       // The content differs from a usable SCHE script, so following the link would not give the
       // expected message, which is the one for a form without a script.
       outside.Write("SCHE.hss", "&cSomethingElse\r\n&eSomethingElse\r\n&f\r\n");
       Link(folder, "MEF2020/SCHE.hss", outside.path() + "/SCHE.hss");
     },
     1, {"Not copied: MEF2020/SCHE.hss (a link, not followed)",
         "SCHE not yet supported for e-file!"}, ""},
    {"EFileFolderThatIsALink",
     [](const RunFolder& folder, const RunFolder& outside) {
       // Output written through the link would land in `outside` and show up in its snapshot.
       Link(folder, "E-FILE", outside.path());
     },
     1, {"Not copied: E-FILE (a link, not followed)",
         "Report Error  2/Line  70 to Quarnby.",
         "The walk stopped: the final output could not be created; no script line is to blame",
         // The XML was complete: every document was walked.
         "print data line 56, RETURN SUMMARY, field 1 = 1503: read by no script"},
     ""},
    {"PrintDataThatIsALink",
     [](const RunFolder& folder, const RunFolder& outside) {
       // Copied before Link removes the original. The data behind the link is complete, so the
       // expected error can only appear if the link is not followed.
       outside.Write("R0001.TXT", folder.Read("PRDATA/R0001.TXT"));
       Link(folder, "PRDATA/R0001.TXT", outside.path() + "/R0001.TXT");
     },
     1, {"Not copied: PRDATA/R0001.TXT (a link, not followed)",
         "Report Error  2/Line  20 to Quarnby."}, ""},
    {"PrintDataFolderThatIsALink",
     [](const RunFolder& folder, const RunFolder& outside) {
       outside.Write("R0001.TXT", folder.Read("PRDATA/R0001.TXT"));
       Link(folder, "PRDATA", outside.path());
     },
     1, {"Not copied: PRDATA (a link, not followed)",
         "Report Error  2/Line  20 to Quarnby."}, ""},
    {"CurfileLeadingOutside",
     [](const RunFolder& folder, const RunFolder&) {
       // Goes up twice from PRDATA, which is one level deep, and so ends beside the run folder.
       folder.Write("CURFILE.TXT", CrLf({"PRDATA\\..\\..\\R0001.TXT"}));
     },
     2, {}, "mefexplain: CURFILE.TXT names PRDATA\\..\\..\\R0001.TXT, which leads outside the "
            "run folder; nothing was run\n"},
    {"AbsoluteCurfilePath",
     [](const RunFolder& folder, const RunFolder&) {
       folder.Write("CURFILE.TXT", CrLf({"/etc/R0001.TXT"}));
     },
     2, {}, "mefexplain: CURFILE.TXT names /etc/R0001.TXT, which leads outside the run folder; "
            "nothing was run\n"},
    {"NoCurfile",
     [](const RunFolder& folder, const RunFolder&) {
       // A missing file is reported as a stopped walk on standard output with status 1, unlike a
       // path leading outside, which gives status 2 and a message on standard error.
       fs::remove(fs::path(folder.path()) / "CURFILE.TXT");
     },
     1, {"Report Error  2/Line  10 to Quarnby.",
         "The walk stopped: CURFILE.TXT could not be read; no script line is to blame",
         "No XML was written."}, ""},
};
// clang-format on

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class RunFolderLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(RunFolderLinks, AreNotFollowedAndNothingIsChanged) {
  const LinkCase& c = GetParam();
  RunFolder folder;
  RunFolder outside;
  folder.InstallSampleReturn();
  // Runs before the snapshots, so that the links and files it creates are part of the state to be
  // kept.
  c.setup(folder, outside);
  const auto folder_before = FolderContents(folder);
  const auto outside_before = FolderContents(outside);

  TimedRun run = RunExplainer(folder);

  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(c.exit_status, run.exitStatus) << run.output << run.errors;
  for (const std::string& line : c.told) {
    EXPECT_TRUE(HasLine(run.output, line)) << "missing: " << line << "\n\n" << run.output;
  }
  // Compared as a whole, so rows with an empty text also require that nothing is written to
  // standard error.
  EXPECT_EQ(c.errors, run.errors);
  EXPECT_EQ(folder_before, FolderContents(folder));
  // Needs its own comparison: the walk in FolderContents does not descend into linked folders, so
  // a file added behind such a link would not show in the run folder's map.
  EXPECT_EQ(outside_before, FolderContents(outside));
}

INSTANTIATE_TEST_SUITE_P(Links, RunFolderLinks, ::testing::ValuesIn(kLinkCases), NameFromCase());

}  // namespace
}  // namespace mefgen::testing

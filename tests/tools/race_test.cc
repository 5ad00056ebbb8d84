// Several build/mefpack processes started at the same moment on one output
// folder: every one succeeds, no two issue the same ID, and the journal and the
// folder agree with what they printed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/tools/sample_files.h"
#include "tests/tools/tool_runner.h"

namespace {

// Starts eight processes per round behind a StartGate, opens it, and collects each printed ID, 24
// over three rounds. EFIN and date are fixed, so the processes compete for the same 13-character
// prefix. From the second round on they also meet a journal and packages that already exist.
TEST(MefpackRace, ProcessesStartedTogetherNeverIssueTheSameId) {
  constexpr int kRounds = 3;
  constexpr int kProcesses = 8;
  ScratchFolder scratch;
  fs::path final_output = scratch.path / "final.IRS";
  fs::path out = scratch.path / "out";
  WriteFile(final_output, SampleFinalOutput());
  fs::create_directory(out);

  std::vector<std::string> ids;
  for (int round = 0; round < kRounds; ++round) {
    // A gate opens only once, so each round needs a new one.
    StartGate gate;
    ToolOptions options;
    options.gate = &gate;
    std::vector<StartedTool> started;
    for (int i = 0; i < kProcesses; ++i)
      started.push_back(StartTool({(BuildDir() / "mefpack").string(), "--efin", "123456", "--date",
                                   "2021-02-15", final_output.string(), out.string()},
                                  options));
    gate.Open();
    for (StartedTool& tool : started) {
      ToolRun run = WaitTool(tool);
      EXPECT_EQ(run.exit_status, 0) << run.err;
      std::vector<std::string> lines = Lines(run.out);
      ASSERT_EQ(lines.size(), 1u) << run.out;
      ids.push_back(lines.front());
    }
  }

  std::set<std::string> distinct(ids.begin(), ids.end());
  EXPECT_EQ(distinct.size(), ids.size());
  std::vector<std::string> journal = Lines(ReadFile(out / "submission-ids.txt"));
  EXPECT_EQ(std::set<std::string>(journal.begin(), journal.end()), distinct);
  // The set comparison above ignores order, which a race leaves open, but would hide a line
  // written twice; the count catches that.
  EXPECT_EQ(journal.size(), ids.size());
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(out)) files.insert(entry.path().filename());
  std::set<std::string> expected{"submission-ids.txt"};
  for (const std::string& id : ids) expected.insert(id + ".zip");
  // Equality also rules out leftover temporary files: 24 packages and the journal, nothing else.
  EXPECT_EQ(files, expected);
}

}  // namespace

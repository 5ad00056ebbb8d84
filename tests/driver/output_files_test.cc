// The files a run writes, as a hostile or unlucky host folder meets them: a
// link or a file of another kind at any output's place ends the run on the
// error screen with nothing written through it; every output is its owner's
// alone; an earlier final output that cannot go stops the run before the
// validator can pass anything.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/driver/run_stories.h"

namespace mefgen {
namespace {

using testing::CopyStory;
using testing::kAt20;
using testing::RunFolder;
using testing::RunProgram;
using testing::ScreenRow;
using testing::WriteValidatorScript;

const std::string kPass = "echo 'Completed with 0 errors'\n";

// clang-format off
struct LinkCase {
  const char* name;
  const char* place;       // the output's place in the run folder
  const char* made;        // what is put there: "link", "dangling link", "folder", "fifo"
  bool by_validator;       // put there by the validator while the run waits
  bool ip_missing;         // the return has no IP address (a refusal writes the result)
  const char* message;
};
// clang-format on

class OutputPlaces : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OutputPlaces, ALinkOrAnotherKindOfFileThereEndsTheRun) {
  const LinkCase& c = GetParam();
  RunFolder folder;
  RunFolder outside;
  outside.Write("victim.txt", "kept");
  CopyStory(folder, "simple_return");
  folder.MakeFolder("E-FBAK");
  if (c.ip_missing) {
    std::string print_data = folder.Read("PRDATA/R0001.TXT");
    const std::string ip = "F40  192.168.10.20\r\n";
    ASSERT_NE(std::string::npos, print_data.find(ip));
    folder.Write("PRDATA/R0001.TXT", print_data.erase(print_data.find(ip), ip.size()));
  }

  const std::string made = c.made;
  std::string command;
  if (made == "link") command = "ln -s '" + outside.path() + "/victim.txt' " + c.place;
  if (made == "dangling link") command = "ln -s '" + outside.path() + "/new.txt' " + c.place;
  if (made == "folder") command = std::string("mkdir ") + c.place;
  if (made == "fifo") command = std::string("mkfifo ") + c.place;
  if (c.by_validator) {
    WriteValidatorScript(folder, command + "\n" + kPass);
  } else {
    WriteValidatorScript(folder, kPass);
    ASSERT_EQ(0, std::system(("cd '" + folder.path() + "' && " + command).c_str()));
  }

  auto run = RunProgram(folder);
  EXPECT_EQ(0, run.exit_status);
  EXPECT_EQ(kAt20 + c.message, ScreenRow(run.screen, 10));
  EXPECT_EQ("kept", outside.Read("victim.txt"));
  EXPECT_FALSE(outside.Exists("new.txt"));
  EXPECT_FALSE(folder.Exists("E-FILE/SMIT6789.IRS"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Links, OutputPlaces, ::testing::Values(
    LinkCase{"xml_link",            "E-FBAK/R0001.XML",   "link",          false, false,
             "Report Error  2/Line  40 to Quarnby."},
    LinkCase{"xml_dangling_link",   "E-FBAK/R0001.XML",   "dangling link", false, false,
             "Report Error  2/Line  40 to Quarnby."},
    LinkCase{"log_link",            "E-FBAK/EFLOG20.DAT", "link",          false, false,
             "Report Error  2/Line  50 to Quarnby."},
    LinkCase{"log_dangling_link",   "E-FBAK/EFLOG20.DAT", "dangling link", false, false,
             "Report Error  2/Line  50 to Quarnby."},
    LinkCase{"log_fifo",            "E-FBAK/EFLOG20.DAT", "fifo",          false, false,
             "Report Error  2/Line  50 to Quarnby."},
    LinkCase{"result_link",         "E-FBAK/R0001.TXT",   "link",          false, false,
             "Report Error  2/Line  60 to Quarnby."},
    LinkCase{"result_link_ip_refusal", "E-FBAK/R0001.TXT", "link",         false, true,
             "Report Error  2/Line  60 to Quarnby."},
    LinkCase{"result_folder",       "E-FBAK/R0001.TXT",   "folder",        false, false,
             "Report Error  2/Line  60 to Quarnby."},
    LinkCase{"final_link_made_while_validating", "E-FILE/SMIT6789.IRS", "link", true, false,
             "Report Error  2/Line  70 to Quarnby."},
    LinkCase{"final_dangling_link_made_while_validating", "E-FILE/SMIT6789.IRS",
             "dangling link", true, false, "Report Error  2/Line  70 to Quarnby."},
    LinkCase{"final_fifo_made_while_validating", "E-FILE/SMIT6789.IRS", "fifo", true, false,
             "Report Error  2/Line  70 to Quarnby."}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });
// clang-format on

mode_t ModeOf(const RunFolder& folder, const std::string& relative) {
  struct stat info;
  if (::stat((folder.path() + "/" + relative).c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// The XML, the report, the log and the final output all carry the SSN.
TEST(OutputModesTest, EveryOutputIsTheOwnersAlone) {
  struct Case {
    const char* umask;
    mode_t mode;
  };
  const Case cases[] = {{"022", 0600}, {"002", 0600}, {"077", 0600}, {"0277", 0400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.umask);
    RunFolder folder;
    CopyStory(folder, "simple_return");
    WriteValidatorScript(folder, kPass);
    // An XML of an earlier run keeps none of its looser mode.
    folder.Write("E-FBAK/R0001.XML", "earlier");
    ::chmod((folder.path() + "/E-FBAK/R0001.XML").c_str(), 0644);
    testing::ProgramSettings masked;
    masked.umask = c.umask;
    auto run = RunProgram(folder, "", masked);
    ASSERT_EQ("Generating final output E-FILE\\SMIT6789.IRS.", ScreenRow(run.screen, 6));
    for (const char* output :
         {"E-FBAK/R0001.XML", "E-FBAK/R0001.TXT", "E-FBAK/EFLOG20.DAT", "E-FILE/SMIT6789.IRS"}) {
      EXPECT_EQ(c.mode, ModeOf(folder, output)) << output;
    }
  }
}

// A final output of an earlier run that cannot be deleted would survive a
// refusal and look like success: the run stops before the validator runs.
TEST(StaleFinalOutputTest, OneThatCannotGoStopsTheRunBeforeTheCheck) {
  struct Case {
    const char* name;
    bool needs_permissions;  // root deletes from a read-only folder
  };
  const Case cases[] = {{"a folder by its name", false}, {"a read-only E-FILE", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs_permissions && ::geteuid() == 0) continue;
    RunFolder folder;
    CopyStory(folder, "simple_return");
    WriteValidatorScript(folder, "touch VALIDATOR-RAN\n" + kPass);
    if (c.needs_permissions) {
      folder.Write("E-FILE/SMIT6789.IRS", "an earlier final output");
      ::chmod((folder.path() + "/E-FILE").c_str(), 0555);
    } else {
      folder.Write("E-FILE/SMIT6789.IRS/inside", "x");
    }
    auto run = RunProgram(folder);
    ::chmod((folder.path() + "/E-FILE").c_str(), 0755);
    EXPECT_EQ(0, run.exit_status);
    EXPECT_EQ(kAt20 + "Report Error  70/Line  75 to Quarnby.", ScreenRow(run.screen, 10));
    EXPECT_FALSE(folder.Exists("VALIDATOR-RAN"));
    EXPECT_FALSE(folder.Exists("E-FBAK/R0001.TXT"));
    EXPECT_FALSE(folder.Exists("E-FBAK/EFLOG20.DAT"));
    EXPECT_TRUE(folder.Exists("E-FBAK/R0001.XML"));
  }
}

}  // namespace
}  // namespace mefgen

// End-to-end stories of the return writer: each folder under
// tests/data/writer holds a return's print data and mapping scripts and the
// XML the program must write for it, compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"

namespace mefgen::testing {
namespace {

namespace fs = std::filesystem;

fs::path StoryFolder(const std::string& story) {
  return fs::path(SourceDir()) / "tests/data/writer" / story;
}

// A run folder holding the story's print data and scripts, as the host
// leaves it, with a validator that passes every return.
void PrepareStory(const RunFolder& folder, const std::string& story) {
  folder.MakeHostFolders();
  fs::copy(StoryFolder(story) / "MEF2020", fs::path(folder.path()) / "MEF2020",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy(StoryFolder(story) / "PRDATA", fs::path(folder.path()) / "PRDATA",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  folder.Write("CURFILE.TXT", CrLf({"PRDATA\\R0001.TXT"}));
  folder.WriteValidator("Completed with 0 errors");
}

std::vector<std::string> FinalOutputs(const RunFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(folder.path()) / "E-FILE")) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

class WriterStory : public ::testing::TestWithParam<const char*> {};

TEST_P(WriterStory, WritesTheExpectedXml) {
  RunFolder folder;
  PrepareStory(folder, GetParam());
  ProgramRun run = RunProgram(folder);

  const std::string xml = folder.Read("E-FBAK/R0001.XML");
  ExpectGolden(std::string("writer/") + GetParam() + "/expected.xml", xml);
  EXPECT_NE(run.screen.find("Pre-transmission error-checking: Completed with 0 errors."),
            std::string::npos)
      << run.screen;
  // The final output is a copy of the XML.
  ASSERT_EQ(std::vector<std::string>{"SAMP1234.IRS"}, FinalOutputs(folder));
  EXPECT_EQ(xml, folder.Read("E-FILE/SAMP1234.IRS"));
}

INSTANTIATE_TEST_SUITE_P(Stories, WriterStory,
                         ::testing::Values("worked_example", "typical_run", "merged_8863",
                                           "merged_3800", "references", "probe_values", "bytes"),
                         NameFromCase());

// What the typical run leaves besides the XML: the print data consumed and
// one backup-log line.
TEST(WriterStoryTypicalRun, ConsumesThePrintDataAndLogsTheRun) {
  RunFolder folder;
  PrepareStory(folder, "typical_run");
  ProgramRun run = RunProgram(folder);

  EXPECT_EQ(0, run.exit_status);
  EXPECT_FALSE(folder.Exists("PRDATA/R0001.TXT"));
  EXPECT_EQ("400011234 E-FBAK\\R0001.XML E-FILE\\SAMP1234.IRS\r\n",
            folder.Read("E-FBAK/EFLOG20.DAT"));
  EXPECT_NE(run.screen.find("Generating final output E-FILE\\SAMP1234.IRS."), std::string::npos)
      << run.screen;
}

}  // namespace
}  // namespace mefgen::testing

// The bundled sample return (demo/) run as the demo runs it: its mapping
// scripts, the project's own validator with the demo schemas and business
// rules, and the final output compared with tests/data/demo/return.xml.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/driver/run_stories.h"
#include "tests/support/print_data_lines.h"

namespace mefgen::testing {
namespace {

namespace fs = std::filesystem;

// The demo's run folder as demo/install.sh leaves it.
void InstallDemo(const RunFolder& folder) {
  const fs::path demo = fs::path(SourceDir()) / "demo";
  fs::copy(demo / "sample", folder.path(), fs::copy_options::recursive);
  folder.MakeHostFolders();
  fs::copy(demo / "schemas", fs::path(folder.path()) / "XUS2020/schemas",
           fs::copy_options::recursive);
  fs::copy(fs::path(SourceDir()) / "validator" / "rules", fs::path(folder.path()) / "XUS2020/rules",
           fs::copy_options::recursive);
  fs::copy_file(BuildDir() + "/mefvalidate", folder.path() + "/XUS2020/XMLSchemaValidator.exe");
}

TEST(DemoSample, PassesTheDemoSchemasAndIsWrittenToEFile) {
  RunFolder folder;
  InstallDemo(folder);

  ProgramRun run = RunProgram(folder);

  EXPECT_EQ("Pre-transmission error-checking: Completed with 0 errors.", ScreenRow(run.screen, 4));
  EXPECT_EQ("Generating final output E-FILE\\SAMP1234.IRS.", ScreenRow(run.screen, 6));
  // The report passes; what follows the first line is informational: the
  // schema folder and the alerts of the business rules, never a rejection.
  std::istringstream report(folder.Read("E-FBAK/R0001.TXT"));
  std::string line;
  std::getline(report, line);
  EXPECT_EQ("Completed with 0 errors", line);
  std::getline(report, line);
  EXPECT_EQ("Schema folder: " + fs::canonical(folder.path() + "/XUS2020/schemas").string(), line);
  while (std::getline(report, line)) {
    EXPECT_NE(std::string::npos, line.find(": MV-A")) << "not an alert: " << line;
  }
  ExpectGolden("demo/return.xml", folder.Read("E-FILE/SAMP1234.IRS"));
  EXPECT_FALSE(folder.Exists("PRDATA/R0001.TXT"));
}

TEST(DemoSample, AStudentSsnOfZerosIsRefusedByABusinessRule) {
  RunFolder folder;
  InstallDemo(folder);
  // The schema takes nine zeros for an SSN; the business rule does not.
  std::string print_data = folder.Read("PRDATA/R0001.TXT");
  print_data.replace(print_data.find("F23  400015678"), 14, "F23  000000000");
  folder.Write("PRDATA/R0001.TXT", print_data);

  ProgramRun run = RunProgram(folder, "x");

  EXPECT_EQ("Pre-transmission error-checking: Error(s) found:", ScreenRow(run.screen, 4));
  EXPECT_EQ("Line 69: MV-R003: An SSN must have 9 digits and must not be all zeros.",
            ScreenRow(run.screen, 6));
  EXPECT_EQ("Final e-file output for E-FILE folder will NOT be generated!If you need help,",
            ScreenRow(run.screen, 21));
  EXPECT_FALSE(folder.Exists("E-FILE/SAMP1234.IRS"));
}

}  // namespace
}  // namespace mefgen::testing

// The bundled sample return (demo/) run as the demo runs it: its mapping
// scripts, the project's own validator with the demo schemas, and the final
// output compared with tests/data/demo/return.xml.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/driver/run_stories.h"
#include "tests/support/golden.h"

namespace mefgen::testing {
namespace {

namespace fs = std::filesystem;

TEST(DemoSample, PassesTheDemoSchemasAndIsWrittenToEFile) {
  RunFolder folder;
  const fs::path demo = fs::path(SourceDir()) / "demo";
  fs::copy(demo / "sample", folder.path(), fs::copy_options::recursive);
  folder.MakeHostFolders();
  fs::copy(demo / "schemas", fs::path(folder.path()) / "XUS2020/schemas",
           fs::copy_options::recursive);
  fs::copy_file(BuildDir() + "/mefvalidate", folder.path() + "/XUS2020/XMLSchemaValidator.exe");

  ProgramRun run = RunProgram(folder);

  EXPECT_EQ("Pre-transmission error-checking: Completed with 0 errors.", ScreenRow(run.screen, 4));
  EXPECT_EQ("Generating final output E-FILE\\SAMP1234.IRS.", ScreenRow(run.screen, 6));
  EXPECT_EQ("Completed with 0 errors\n", folder.Read("E-FBAK/R0001.TXT"));
  ExpectGolden("demo/return.xml", folder.Read("E-FILE/SAMP1234.IRS"));
  EXPECT_FALSE(folder.Exists("PRDATA/R0001.TXT"));
}

}  // namespace
}  // namespace mefgen::testing

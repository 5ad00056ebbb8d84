// Run paths on the file system, and the folder and deletion operations that
// never fail visibly.
#include "mefgen/platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/fixture.h"

namespace mefgen {
namespace {

using testing::RunFolder;

class InFolder {
 public:
  explicit InFolder(const RunFolder& folder) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder.path());
  }
  ~InFolder() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

TEST(FilesTest, RunPathsBecomeRelativeLinuxPaths) {
  EXPECT_EQ("E-FBAK/R0001.XML", FileSystemPath("E-FBAK\\R0001.XML"));
  EXPECT_EQ("MEF2020/RET1040.hss", FileSystemPath("MEF2020\\RET1040.hss"));
  EXPECT_EQ("CURFILE.TXT", FileSystemPath("CURFILE.TXT"));
  EXPECT_EQ("a//b/", FileSystemPath("a\\/b\\"));
  EXPECT_EQ("", FileSystemPath(""));
}

TEST(FilesTest, DeletingRemovesAFileAndIgnoresEverythingElse) {
  RunFolder folder;
  InFolder in(folder);
  folder.Write("E-FILE/SMIT6789.IRS", "x");
  DeleteRunFile("E-FILE\\SMIT6789.IRS");
  EXPECT_FALSE(folder.Exists("E-FILE/SMIT6789.IRS"));

  DeleteRunFile("E-FILE\\SMIT6789.IRS");  // already gone
  DeleteRunFile("");                      // nothing named

  // The XmlPath of an empty print-data path names the folder itself.
  folder.Write("E-FBAK/R0001.XML", "x");
  DeleteRunFile("E-FBAK");
  EXPECT_TRUE(folder.Exists("E-FBAK/R0001.XML"));
}

TEST(FilesTest, MakingAFolderThatExistsIsNoError) {
  RunFolder folder;
  InFolder in(folder);
  MakeRunFolder("E-FBAK");
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/E-FBAK"));
  folder.Write("E-FBAK/EFLOG20.DAT", "kept\r\n");
  MakeRunFolder("E-FBAK");
  EXPECT_EQ("kept\r\n", folder.Read("E-FBAK/EFLOG20.DAT"));

  // A file in the way is left alone.
  folder.Write("PLAIN", "file");
  MakeRunFolder("PLAIN");
  EXPECT_EQ("file", folder.Read("PLAIN"));
}

}  // namespace
}  // namespace mefgen

// Run paths on the file system, and the folder and deletion operations that
// never fail visibly.
#include "mefgen/platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/fixture.h"

namespace mefgen {
namespace {

using testing::RunFolder;

// Makes a folder the working directory for the object's life, because the run-path functions under
// test are given relative names such as E-FILE\SMIT6789.IRS. The working directory belongs to the
// whole process, so objects of this type must nest. Each test declares one after its RunFolder, so
// it is destroyed first and the old directory is back before that folder object goes.
class InFolder {
 public:
  // The old directory is read in the initializer, before the body changes it; read afterwards, it
  // would be the new folder.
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
  // The call reports nothing, so the file inside is what shows that the folder and its contents
  // stayed.
  DeleteRunFile("E-FBAK");
  EXPECT_TRUE(folder.Exists("E-FBAK/R0001.XML"));
}

TEST(FilesTest, MakingAFolderThatExistsIsNoError) {
  RunFolder folder;
  InFolder in(folder);
  MakeRunFolder("E-FBAK");
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/E-FBAK"));
  folder.Write("E-FBAK/EFLOG20.DAT", "kept\r\n");
  // The log written in between would be lost if a second call emptied or recreated the folder.
  MakeRunFolder("E-FBAK");
  EXPECT_EQ("kept\r\n", folder.Read("E-FBAK/EFLOG20.DAT"));

  // A file in the way is left alone.
  folder.Write("PLAIN", "file");
  MakeRunFolder("PLAIN");
  EXPECT_EQ("file", folder.Read("PLAIN"));
}

TEST(FilesTest, OnlyRegularFilesAreDeletedAsPrintData) {
  RunFolder folder;
  InFolder in(folder);
  RunFolder outside;
  outside.Write("target.txt", "kept");
  folder.Write("PRDATA/R0001.TXT", "x");
  folder.MakeFolder("PRDATA/FOLDER");
  // The relative names here and in the symlink call resolve inside the run folder only because
  // InFolder is already in force.
  ASSERT_EQ(0, ::mkfifo("PRDATA/FIFO", 0600));
  ASSERT_EQ(0, ::symlink((outside.path() + "/target.txt").c_str(), "PRDATA/LINK"));

  DeleteRegularRunFile("PRDATA\\R0001.TXT");
  EXPECT_FALSE(folder.Exists("PRDATA/R0001.TXT"));
  for (const char* kept : {"FIFO", "LINK", "FOLDER"}) {
    DeleteRegularRunFile(std::string("PRDATA\\") + kept);
    // symlink_status looks at the entry itself. A status that follows links would describe the
    // target of LINK, which lies in the other folder and is checked separately below.
    EXPECT_TRUE(std::filesystem::symlink_status(folder.path() + "/PRDATA/" + kept).type() !=
                std::filesystem::file_type::not_found)
        << kept;
  }
  EXPECT_EQ("kept", outside.Read("target.txt"));
  // No expectation follows these two calls: a missing file and an empty name pass simply by
  // returning.
  DeleteRegularRunFile("PRDATA\\MISSING");
  DeleteRegularRunFile("");
}

TEST(FilesTest, RemovingAFileThatStaysIsAFailure) {
  RunFolder folder;
  InFolder in(folder);
  folder.Write("E-FILE/SMIT6789.IRS", "x");
  EXPECT_TRUE(RemoveRunFile("E-FILE\\SMIT6789.IRS"));
  EXPECT_FALSE(folder.Exists("E-FILE/SMIT6789.IRS"));
  EXPECT_TRUE(RemoveRunFile("E-FILE\\SMIT6789.IRS"));  // missing: nothing to do
  EXPECT_TRUE(RemoveRunFile("NO-FOLDER\\SMIT6789.IRS"));
  folder.Write("PLAIN", "file");
  // The path runs through a regular file, so nothing can exist under it, and that counts as
  // already gone, like the missing folder above.
  EXPECT_TRUE(RemoveRunFile("PLAIN\\SMIT6789.IRS"));  // a file where the folder would be
  // A link goes, not what it points to.
  ASSERT_EQ(0, ::symlink("../PLAIN", "E-FILE/LINK.IRS"));
  // The link's target is relative to the link's own folder, so ../PLAIN leads from E-FILE to the
  // PLAIN written above.
  EXPECT_TRUE(RemoveRunFile("E-FILE\\LINK.IRS"));
  EXPECT_EQ("file", folder.Read("PLAIN"));
  // A folder by that name cannot be removed as a file.
  folder.MakeFolder("E-FILE/SMIT6789.IRS/inside");
  EXPECT_FALSE(RemoveRunFile("E-FILE\\SMIT6789.IRS"));
  EXPECT_TRUE(folder.Exists("E-FILE/SMIT6789.IRS/inside"));
}

struct PathCase {
  const char* name;
  // A std::string rather than a char pointer, so that the nul_byte case keeps all 10 characters,
  // including the X after the NUL.
  std::string path;
  bool stays;
};

class PrintDataPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(PrintDataPaths, StayInTheRunFolderOrNot) {
  // A ".." component is refused wherever it stands, without working out where the path ends:
  // PRDATA\.. would only lead back to the run folder, yet false is expected. Dots inside a name,
  // as in R..1.TXT, do not count.
  EXPECT_EQ(GetParam().stays, StaysInRunFolder(GetParam().path));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, PrintDataPaths, ::testing::Values(
    PathCase{"usual",                  "PRDATA\\R0001.TXT",               true},
    PathCase{"plain_name",             "R0001.TXT",                        true},
    PathCase{"deeper",                 "PRDATA\\2020\\R0001.TXT",         true},
    PathCase{"dots_in_names",          "PRDATA\\R..1.TXT",                true},
    PathCase{"one_dot",                ".\\PRDATA\\R0001.TXT",            true},
    PathCase{"empty",                  "",                                 true},
    PathCase{"absolute_backslash",     "\\tmp\\R0001.TXT",                false},
    PathCase{"absolute_slash",         "/tmp/R0001.TXT",                   false},
    PathCase{"up_first",               "..\\R0001.TXT",                    false},
    PathCase{"up_inside",              "PRDATA\\..\\..\\R0001.TXT",       false},
    PathCase{"up_with_slashes",        "PRDATA/../../R0001.TXT",           false},
    PathCase{"up_at_the_end",          "PRDATA\\..",                       false},
    PathCase{"nul_byte",               std::string("PRDATA\\R\0X", 10),  false}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(FilesTest, ScriptNamesNameAFileInTheirFolder) {
  for (const char* plain : {"RET1040", "STM038", "FRM1099R", "SCHA", "FRMW-2", "FRM1 2", "A.B"}) {
    EXPECT_TRUE(IsPlainFileName(plain)) << plain;
  }
  for (const char* leading : {"../X", "..\\X", "FRM../X", "A/B", "A\\B", "..", "/", "\\"}) {
    EXPECT_FALSE(IsPlainFileName(leading)) << leading;
  }
  // The explicit length 5 carries the NUL and the CD behind it into the string; without it the
  // text would end at AB.
  EXPECT_FALSE(IsPlainFileName(std::string("AB\0CD", 5)));
}

}  // namespace
}  // namespace mefgen

// The spine of a run as the host sees it: CURFILE.TXT, the file names formed
// from it, the error screens of the start and of loading, and what each
// ending leaves on disk. Each story runs build/mefgen in a scratch folder.
#include "mefgen/driver/run_sequence.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/driver/print_pages.h"
#include "tests/driver/run_stories.h"

namespace mefgen {
namespace {

using testing::ClassHeader;
using testing::CopyStory;
using testing::ExpectGoldenScreen;
using testing::kAt20;
using testing::PageHeader;
using testing::RunFolder;
using testing::RunProgram;
using testing::ScreenRow;
using testing::WriteValidatorScript;

// Lists files and folders at every depth, as paths relative to the run folder. The iterator
// promises no order, so the names are sorted before tests compare them with a fixed list.
std::vector<std::string> Listing(const RunFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
    names.push_back(std::filesystem::relative(entry.path(), folder.path()).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The script prints the line of an error-free validation and does nothing else. Stories that
// expect an error screen install it too, which rules out the validator as the cause.
void WritePassingValidator(const RunFolder& folder) {
  WriteValidatorScript(folder, "echo 'Completed with 0 errors'\n");
}

// The expected names fit two steps in this order: the last three characters become the extension,
// then the first six become "E-FBAK". "PRDATA\R" gives "PRDATXML" and then "E-FBAKML"; the other
// order would give "E-FBAXML". Paths too short for either step still give "E-FBAK".
TEST(RunPathsTest, XmlAndResultPathsComeFromThePrintDataPath) {
  struct Case {
    const char* print_data;
    const char* xml;
    const char* result;
  };
  // clang-format off
  const Case cases[] = {
      {"PRDATA\\R0001.TXT", "E-FBAK\\R0001.XML", "E-FBAK\\R0001.TXT"},
      {"ABC\\R0001.TXT", "E-FBAK001.XML", "E-FBAK001.TXT"},   // six characters replaced
      {"LONGER\\SUB\\R7.PRN", "E-FBAK\\SUB\\R7.XML", "E-FBAK\\SUB\\R7.TXT"},
      {"", "E-FBAK", "E-FTXT"},
      {"AB", "E-FBAK", "E-FTXT"},
      {"PRDATA\\R", "E-FBAKML", "E-FBATXT"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.print_data);
    EXPECT_EQ(c.xml, XmlPathFor(c.print_data));
    // The result path is formed from the XML path, not from the print-data path, so "E-FBAK" loses
    // its last three characters and becomes "E-FTXT".
    EXPECT_EQ(c.result, ResultPathFor(XmlPathFor(c.print_data)));
  }
}

TEST(RunStoryTest, WithoutCurfileTheErrorScreenShowsAndNothingIsMade) {
  RunFolder folder;
  auto run = RunProgram(folder);
  // The exit status is 0 on an error screen as well, so it cannot tell success from failure; the
  // stories read the screen and the files instead.
  EXPECT_EQ(0, run.exit_status);
  ExpectGoldenScreen("driver/no_curfile/screen.txt", run.screen);
  EXPECT_EQ(kAt20 + "Report Error  2/Line  10 to Quarnby.", ScreenRow(run.screen, 10));
  EXPECT_EQ(kAt20 + "e-file output will NOT be generated.", ScreenRow(run.screen, 12));
  EXPECT_EQ(kAt20 + "Press any key to return to Print Menu.", ScreenRow(run.screen, 14));
  // The whole listing is compared, so a stray log, XML or result file would fail here, wherever it
  // was written.
  EXPECT_EQ((std::vector<std::string>{"E-FBAK"}), Listing(folder));
}

TEST(RunStoryTest, APrintDataFileThatCannotBeReadEndsOnTheErrorScreen) {
  struct Case {
    const char* name;
    void (*prepare)(const RunFolder&);
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
  const Case cases[] = {
      {"missing",
       [](const RunFolder& f) { std::filesystem::remove(f.path() + "/PRDATA/R0001.TXT"); }},
      {"a folder",
       [](const RunFolder& f) {
         // The file has to go first, because a folder cannot be made under a name that is taken.
         std::filesystem::remove(f.path() + "/PRDATA/R0001.TXT");
         f.MakeFolder("PRDATA/R0001.TXT");
       }},
      {"a missing folder",
       [](const RunFolder& f) { std::filesystem::remove_all(f.path() + "/PRDATA"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFolder folder;
    CopyStory(folder, "simple_return");
    WritePassingValidator(folder);
    folder.MakeFolder("E-FBAK");
    // A log with known text shows that a run stopped at the open neither clears it nor appends to
    // it.
    folder.Write("E-FBAK/EFLOG20.DAT", "an earlier run\r\n");
    // This must come after CopyStory, which puts in place the files that the cases remove.
    c.prepare(folder);
    auto run = RunProgram(folder);
    EXPECT_EQ(0, run.exit_status);
    EXPECT_EQ(kAt20 + "Report Error  2/Line  20 to Quarnby.", ScreenRow(run.screen, 10));
    EXPECT_FALSE(folder.Exists("E-FBAK/R0001.XML"));
    EXPECT_EQ("an earlier run\r\n", folder.Read("E-FBAK/EFLOG20.DAT"));
  }
}

// A print-data path that leads out of the run folder, and a print-data file
// that is no regular file, end the run at the print-data open: nothing
// outside the folder is read, written or deleted, and what is there stays.
TEST(RunStoryTest, APrintDataPathMustNameARegularFileInTheRunFolder) {
  struct Case {
    const char* name;
    std::string curfile;  // "{OUT}" is the outside folder, "{OUTNAME}" its name
    const char* prepare;  // a shell command run in the run folder first
    const char* kept;     // a run-folder entry that must still be there
  };
  // clang-format off
  const Case cases[] = {
      {"an absolute path",    "{OUT}/R0001.TXT",                       "",          nullptr},
      {"up and out",          "PRDATA\\..\\..\\{OUTNAME}\\R0001.TXT", "",          nullptr},
      {"up first",            "..\\{OUTNAME}\\R0001.TXT",               "",          nullptr},
      {"a FIFO",              "PRDATA\\R0001.TXT", "rm PRDATA/R0001.TXT && mkfifo PRDATA/R0001.TXT",
                                                                          "PRDATA/R0001.TXT"},
      {"a link to a device",  "PRDATA\\R0001.TXT", "rm PRDATA/R0001.TXT && ln -s /dev/null PRDATA/R0001.TXT",
                                                                          "PRDATA/R0001.TXT"},
      {"a link to print data outside", "PRDATA\\R0001.TXT",
                              "rm PRDATA/R0001.TXT && ln -s {OUT}/R0001.TXT PRDATA/R0001.TXT",
                                                                          "PRDATA/R0001.TXT"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFolder folder;
    RunFolder outside;
    CopyStory(folder, "simple_return");
    WritePassingValidator(folder);
    // The outside folder gets a readable copy of real print data. A refusal is then due to where
    // the path leads, not to a missing file.
    outside.Write("R0001.TXT", folder.Read("PRDATA/R0001.TXT"));
    const std::string out = outside.path();
    const std::string out_name = std::filesystem::path(out).filename().string();
    auto fill = [&](std::string text) {
      // Replaces until no placeholder is left; 5 and 9 are the lengths of "{OUT}" and "{OUTNAME}".
      // The closing brace keeps "{OUT}" from matching inside "{OUTNAME}", so the order of the two
      // loops does not matter.
      for (size_t at; (at = text.find("{OUT}")) != std::string::npos;) text.replace(at, 5, out);
      for (size_t at; (at = text.find("{OUTNAME}")) != std::string::npos;) {
        text.replace(at, 9, out_name);
      }
      return text;
    };
    folder.Write("CURFILE.TXT", fill(c.curfile) + "\r\n");
    if (*c.prepare != '\0') {
      // An ASSERT, since a failed mkfifo or ln would leave a case that tests something else.
      ASSERT_EQ(0, std::system(("cd '" + folder.path() + "' && " + fill(c.prepare)).c_str()));
    }
    auto run = RunProgram(folder);
    EXPECT_EQ(0, run.exit_status);
    EXPECT_EQ(kAt20 + "Report Error  2/Line  20 to Quarnby.", ScreenRow(run.screen, 10));
    // The copy is still there and nothing was added beside it.
    EXPECT_EQ((std::vector<std::string>{"R0001.TXT"}), Listing(outside));
    if (c.kept != nullptr) {
      // symlink_status looks at the link itself and does not follow it, so the check is whether
      // the entry survived, not whether its target did.
      EXPECT_NE(std::filesystem::file_type::not_found,
                std::filesystem::symlink_status(folder.path() + "/" + c.kept).type());
    }
  }
}

TEST(RunStoryTest, AnEmptyFirstLineKeepsTheFolderEFbak) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  // The path is taken from the first line even when that is empty; the valid path in the second
  // line is not used as a substitute.
  folder.Write("CURFILE.TXT", "\r\nPRDATA\\R0001.TXT\r\n");
  folder.MakeFolder("E-FBAK");
  folder.Write("E-FBAK/EFLOG20.DAT", "kept\r\n");
  auto run = RunProgram(folder);
  EXPECT_EQ(0, run.exit_status);
  EXPECT_EQ(kAt20 + "Report Error  2/Line  20 to Quarnby.", ScreenRow(run.screen, 10));
  // An empty path gives the XML name "E-FBAK", as in the table of paths above, and that is the
  // folder itself. Deleting the partial XML by that name must not take the folder or the log in
  // it.
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/E-FBAK"));
  EXPECT_EQ("kept\r\n", folder.Read("E-FBAK/EFLOG20.DAT"));
  EXPECT_TRUE(folder.Exists("PRDATA/R0001.TXT"));
}

TEST(RunStoryTest, AShortFolderNameStillLosesSixCharacters) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  WritePassingValidator(folder);
  folder.Write("CURFILE.TXT", "ABC\\R0001.TXT\r\n");
  // CURFILE.TXT names the file with a backslash, while on disk it lies in a real subfolder ABC.
  folder.Write("ABC/R0001.TXT", folder.Read("PRDATA/R0001.TXT"));
  auto run = RunProgram(folder);
  // The six characters "ABC\R0" are replaced, folder, separator and the start of the file name
  // alike, so the XML lands beside the folder E-FBAK and not in it.
  EXPECT_EQ("Generating preliminary e-file output E-FBAK001.XML.", ScreenRow(run.screen, 2));
  EXPECT_EQ("Generating final output E-FILE\\SMIT6789.IRS.", ScreenRow(run.screen, 6));
  EXPECT_TRUE(folder.Exists("E-FBAK001.XML"));
  EXPECT_TRUE(folder.Exists("E-FBAK001.TXT"));
  // A run that reaches its final output deletes its print data; the runs that end on an error
  // screen keep it.
  EXPECT_FALSE(folder.Exists("ABC/R0001.TXT"));
  EXPECT_EQ(folder.Read("E-FBAK001.XML"), folder.Read("E-FILE/SMIT6789.IRS"));
  // One log line per run: the number from the return, the XML path and the final path, with the
  // backslash as the program shows it.
  EXPECT_EQ("123456789 E-FBAK001.XML E-FILE\\SMIT6789.IRS\r\n", folder.Read("E-FBAK/EFLOG20.DAT"));
}

// An error screen while the XML is written: the missing script is named; a
// key deletes the partial XML, Ctrl+D keeps it; the print data stays.
TEST(RunStoryTest, AMissingScriptIsNamedAndItsPartialXmlGoes) {
  struct Case {
    const char* key;
    bool xml_kept;
  };
  // With no key at all the XML goes too; of these inputs just Ctrl+D, "\x04", keeps it.
  const Case cases[] = {{"", false}, {"x", false}, {"\x04", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml_kept ? "Ctrl+D" : "a key");
    RunFolder folder;
    CopyStory(folder, "simple_return");
    WritePassingValidator(folder);
    // A page of a class nobody knows, before the summary.
    folder.WritePrintData({"HDR", "F30  123456789", "F32  SMIT", "F40  192.168.10.20", "#",
                           PageHeader("RET   1040"), "F1   1", "#", ClassHeader("XYZ"), "F1   1",
                           "#", ClassHeader("SUM"), "#"});
    auto run = RunProgram(folder, c.key);
    EXPECT_EQ(0, run.exit_status);
    EXPECT_EQ(kAt20 + "XYZ not yet supported for e-file!", ScreenRow(run.screen, 10));
    EXPECT_EQ(c.xml_kept, folder.Exists("E-FBAK/R0001.XML"));
    if (c.xml_kept) {
      // Written up to the document before, and closed.
      EXPECT_NE(std::string::npos, folder.Read("E-FBAK/R0001.XML").find("</IRS1040>\r\n"));
    }
    // No log and no result file: the run stopped before validation, so the print data must stay
    // for another try.
    EXPECT_TRUE(folder.Exists("PRDATA/R0001.TXT"));
    EXPECT_FALSE(folder.Exists("E-FBAK/EFLOG20.DAT"));
    EXPECT_FALSE(folder.Exists("E-FBAK/R0001.TXT"));
  }
}

TEST(RunStoryTest, AScriptLineTheWriterCannotInterpretIsAnUnexpectedError) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  WritePassingValidator(folder);
  // Replaces the story's own RET1040 script. The line "&zUNKNOWN" stands between a valid start and
  // end line, so it alone can stop the writer.
  folder.WriteScript("RET1040", {"&cIRS1040", "&zUNKNOWN", "&eIRS1040"});
  auto run = RunProgram(folder);
  EXPECT_EQ(kAt20 + "Report unexpected error in line 9014 to Quarnby.", ScreenRow(run.screen, 10));
  EXPECT_FALSE(folder.Exists("E-FBAK/R0001.XML"));
  EXPECT_TRUE(folder.Exists("PRDATA/R0001.TXT"));
}

TEST(RunStoryTest, ALargeReturnIsWrittenWhole) {
  RunFolder folder;
  CopyStory(folder, "simple_return");
  WritePassingValidator(folder);
  // The element takes field 1 of its page, so document d must show the value d and a lost or
  // swapped page becomes visible.
  folder.WriteScript("FRMW-2", {"&cIRSW2", "WagesAmt", "1", "&eIRSW2"});
  // The final file name is built from these fields: "SMIT" and the last four digits of 123456789
  // give SMIT6789.IRS.
  std::vector<std::string> file = {"HDR", "F30  123456789", "F32  SMIT", "F40  192.168.10.20", "#"};
  const int kDocuments = 5000;
  for (int d = 1; d <= kDocuments; ++d) {
    file.push_back(PageHeader("FRM   W-2", '1', std::to_string(d)));
    // The 38 filler lines bring each document to 40 lines, about 200,000 in all, as in the
    // loader's own test.
    for (int k = 0; k < 38; ++k) file.push_back("X LINE");
    file.push_back("F1   " + std::to_string(d) + "#");
  }
  file.push_back(ClassHeader("SUM"));
  file.push_back("#");
  folder.WritePrintData(file);

  auto run = RunProgram(folder);
  EXPECT_EQ("Generating final output E-FILE\\SMIT6789.IRS.", ScreenRow(run.screen, 6));
  const std::string xml = folder.Read("E-FBAK/R0001.XML");
  // The count covers the 5,000 forms; the return header and the summary page are not in it.
  EXPECT_NE(std::string::npos, xml.find("<ReturnData documentCnt=\"5000\">"));
  EXPECT_NE(std::string::npos,
            xml.find("<IRSW2 documentId=\"5000\">\r\n<WagesAmt>5000</WagesAmt>"));
  // The final output must equal the XML byte for byte, so a cut in the copying step would show as
  // well.
  EXPECT_EQ(xml, folder.Read("E-FILE/SMIT6789.IRS"));
}

TEST(RunStoryTest, BinaryJunkEndsOnAScreenNeverInACrash) {
  // A fixed seed makes the five rounds repeat exactly.
  std::mt19937 random(1040);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    RunFolder folder;
    CopyStory(folder, "simple_return");
    WritePassingValidator(folder);
    std::string junk;
    // All 256 byte values may occur, CR, LF, NUL and "#" included, so line lengths and closing
    // marks fall at random too.
    for (int i = 0; i < 50000; ++i) junk.push_back(static_cast<char>(random() % 256));
    folder.Write("PRDATA/R0001.TXT", junk);
    auto run = RunProgram(folder);
    EXPECT_EQ(0, run.exit_status);
    // Some screen ends the run: an error screen, a refusal or a pass.
    const bool ended = ScreenRow(run.screen, 14).find("Press any key") != std::string::npos ||
                       ScreenRow(run.screen, 24).find("Press any key") != std::string::npos ||
                       ScreenRow(run.screen, 6).find("Generating final output") == 0;
    // Rows 14 and 24 may hold the key prompt at any column, while row 6 has to begin with its
    // message. The screen is printed on failure because the junk itself says little.
    EXPECT_TRUE(ended) << run.screen;
  }
}

}  // namespace
}  // namespace mefgen

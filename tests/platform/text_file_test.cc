// Reading and writing the run's 8-bit text files: line ends wherever the
// blocks of a file break, reading past the end, lines kept only in part, CR
// LF on every written line, and write failures that must not pass.
#include "mefgen/platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixture.h"

namespace mefgen {
namespace {

using testing::ChoppedSource;
using testing::FileSizeLimit;
using testing::LongLineSource;
using testing::RunFolder;

std::vector<std::string> ReadAll(LineReader& reader, int extra_reads = 0) {
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  for (int i = 0; i < extra_reads; ++i) lines.push_back(reader.ReadLine());
  return lines;
}

// The same through NextLineView, whose short way is taken for lines that lie
// whole in a block.
std::vector<std::string> ReadAllViews(LineReader& reader) {
  std::vector<std::string> lines;
  std::string spill;
  std::string_view line;
  while (reader.NextLineView(spill, line)) lines.emplace_back(line);
  return lines;
}

std::vector<std::string> ReadFile(const std::string& path, int extra_reads = 0) {
  LineReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines = ReadAll(reader, extra_reads);
  EXPECT_TRUE(reader.Close());
  return lines;
}

struct LineCase {
  const char* name;
  std::string content;
  std::vector<std::string> lines;
};

class LineEnds : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEnds, AreTheSameWhereverTheBlocksBreak) {
  const LineCase& c = GetParam();
  RunFolder folder;
  folder.Write("in.txt", c.content);
  EXPECT_EQ(c.lines, ReadFile(folder.path() + "/in.txt"));
  for (size_t block : {1, 2, 3, 5}) {
    SCOPED_TRACE(block);
    ChoppedSource source(c.content, block);
    LineReader reader;
    reader.Attach(source);
    EXPECT_EQ(c.lines, ReadAll(reader));
  }
  for (size_t block : {1, 2, 3, 5, 7, 16, 64, 100000}) {
    SCOPED_TRACE("views, block " + std::to_string(block));
    ChoppedSource source(c.content, block);
    LineReader reader;
    reader.Attach(source);
    EXPECT_EQ(c.lines, ReadAllViews(reader));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, LineEnds, ::testing::Values(
    LineCase{"crlf",          "a\r\nb\r\n",         {"a", "b"}},
    LineCase{"lf",            "a\nb\n",             {"a", "b"}},
    LineCase{"lone_cr",       "a\rb\r",             {"a", "b"}},
    LineCase{"mixed",         "a\r\nb\nc\rd",       {"a", "b", "c", "d"}},
    LineCase{"cr_cr_lf",      "a\r\r\nb",           {"a", "", "b"}},
    LineCase{"lf_cr",         "a\n\rb",             {"a", "", "b"}},
    LineCase{"empty_lines",   "\r\n\r\nx\r\n",      {"", "", "x"}},
    LineCase{"no_last_end",   "x",                  {"x"}},
    LineCase{"lone_crs_only", "\r\r\r",             {"", "", ""}},
    LineCase{"eight_bit_and_nul", std::string("\xe9\0\x7f|\r\n", 6), {std::string("\xe9\0\x7f|", 4)}},
    LineCase{"many_ends_in_sixteen_bytes", "a\r\nb\nc\rd\r\r\ne\n\rf\r\ng\nh\ri\r\nj\nk\r\nlmnopqrstuvwxyz\r\n",
             {"a", "b", "c", "d", "", "e", "", "f", "g", "h", "i", "j", "k", "lmnopqrstuvwxyz"}},
    LineCase{"long_lines",    std::string(70000, 'x') + "\r\nend\r\n", {std::string(70000, 'x'), "end"}},
    LineCase{"empty_file",    "",                   {}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(LineReaderTest, ReadingPastTheEndGivesEmptyLines) {
  RunFolder folder;
  folder.Write("in.txt", "only\r\n");
  EXPECT_EQ((std::vector<std::string>{"only", "", ""}), ReadFile(folder.path() + "/in.txt", 2));
}

TEST(LineReaderTest, AKeptPartOfALineStillCountsTheWholeLine) {
  // 2^32 - 80 characters: a count of 32 bits would make it 80 short of 0.
  const uint64_t huge = (uint64_t{1} << 32) - 80;
  for (uint64_t length : {uint64_t{0}, uint64_t{5}, uint64_t{3000000}, huge}) {
    SCOPED_TRACE(length);
    LongLineSource source(length, ' ', "\r\nafter\r\n");
    LineReader reader;
    reader.Attach(source);
    uint64_t counted = 0;
    std::string kept = reader.ReadLine(10, &counted);
    EXPECT_EQ(length, counted);
    EXPECT_EQ(std::string(std::min<uint64_t>(length, 10), ' '), kept);
    EXPECT_EQ("after", reader.ReadLine(10, &counted));
    EXPECT_EQ(5u, counted);
    EXPECT_TRUE(reader.AtEnd());
  }
}

// What may be read, and what is refused before it can block a run or lead
// it elsewhere.
TEST(LineReaderTest, OnlyRegularFilesOpen) {
  struct Case {
    const char* name;
    std::string path;
    Links links;
    bool opens;
  };
  RunFolder folder;
  folder.Write("plain.txt", "x\r\n");
  folder.MakeFolder("sub");
  ASSERT_EQ(0, ::mkfifo((folder.path() + "/fifo").c_str(), 0600));
  ASSERT_EQ(0, ::symlink("plain.txt", (folder.path() + "/link").c_str()));
  const std::string in = folder.path() + "/";
  // clang-format off
  const Case cases[] = {
      {"a regular file",             in + "plain.txt", Links::kRefuse, true},
      {"a link, followed",           in + "link",      Links::kFollow, true},
      {"a link, refused",            in + "link",      Links::kRefuse, false},
      {"a missing file",             in + "missing",   Links::kFollow, false},
      {"a folder",                   in + "sub",       Links::kFollow, false},
      {"a FIFO without a writer",    in + "fifo",      Links::kFollow, false},
      {"a device",                   "/dev/null",      Links::kFollow, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineReader reader;
    EXPECT_EQ(c.opens, reader.Open(c.path, c.links));
    EXPECT_EQ(c.opens, reader.is_open());
    if (!c.opens) {
      // A reader that never opened reads like the end of a file.
      EXPECT_TRUE(reader.AtEnd());
      EXPECT_EQ("", reader.ReadLine());
    }
  }
}

TEST(LineWriterTest, EveryLineEndsWithCrLf) {
  RunFolder folder;
  const std::string path = folder.path() + "/out.txt";
  LineWriter writer;
  ASSERT_TRUE(writer.Open(path, LineWriter::Mode::kCreate));
  EXPECT_TRUE(writer.WriteLine("one"));
  EXPECT_TRUE(writer.Write("tw"));
  EXPECT_TRUE(writer.WriteLine("o"));
  EXPECT_TRUE(writer.WriteLine(""));
  const std::string big(200000, 'b');
  EXPECT_TRUE(writer.WriteLine(big));
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ("one\r\ntwo\r\n\r\n" + big + "\r\n", folder.Read("out.txt"));
}

TEST(LineWriterTest, CreateMakesANewFileAndAppendAdds) {
  RunFolder folder;
  folder.Write("out.txt", "old content\r\n");
  const std::string path = folder.path() + "/out.txt";
  // Another name of the old file keeps the old content.
  ASSERT_EQ(0, ::link(path.c_str(), (folder.path() + "/other-name").c_str()));
  {
    LineWriter writer;
    ASSERT_TRUE(writer.Open(path, LineWriter::Mode::kCreate));
    writer.WriteLine("first");
    ASSERT_TRUE(writer.Close());
  }
  {
    LineWriter writer;
    ASSERT_TRUE(writer.Open(path, LineWriter::Mode::kAppend));
    writer.WriteLine("second");
    ASSERT_TRUE(writer.Close());
  }
  EXPECT_EQ("first\r\nsecond\r\n", folder.Read("out.txt"));
  EXPECT_EQ("old content\r\n", folder.Read("other-name"));
  // Append creates a missing file.
  LineWriter writer;
  ASSERT_TRUE(writer.Open(folder.path() + "/new.txt", LineWriter::Mode::kAppend));
  writer.WriteLine("x");
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ("x\r\n", folder.Read("new.txt"));
}

// Nothing the writer opens is reached through a link, and nothing but a
// regular file is written; what stands in the way is left as it was.
TEST(LineWriterTest, ALinkOrAnythingButARegularFileIsRefused) {
  struct Case {
    const char* name;
    const char* entry;  // made in the folder as "target"
  };
  const Case cases[] = {
      {"a link to a file outside", "link"},
      {"a link to a missing file outside", "dangling link"},
      {"a folder", "folder"},
      {"a FIFO", "fifo"},
      {"a link to a device", "device link"},
  };
  for (const Case& c : cases) {
    for (LineWriter::Mode mode : {LineWriter::Mode::kCreate, LineWriter::Mode::kAppend}) {
      SCOPED_TRACE(std::string(c.name) +
                   (mode == LineWriter::Mode::kCreate ? ", create" : ", append"));
      RunFolder folder;
      RunFolder outside;
      outside.Write("victim.txt", "kept");
      const std::string target = folder.path() + "/target";
      std::string entry = c.entry;
      if (entry == "link") ::symlink((outside.path() + "/victim.txt").c_str(), target.c_str());
      if (entry == "dangling link")
        ::symlink((outside.path() + "/new.txt").c_str(), target.c_str());
      if (entry == "folder") folder.MakeFolder("target");
      if (entry == "fifo") ::mkfifo(target.c_str(), 0600);
      if (entry == "device link") ::symlink("/dev/null", target.c_str());

      LineWriter writer;
      EXPECT_FALSE(writer.Open(target, mode));
      EXPECT_FALSE(writer.ok());
      EXPECT_FALSE(writer.Write("x"));
      EXPECT_EQ("kept", outside.Read("victim.txt"));
      EXPECT_FALSE(outside.Exists("new.txt"));
      struct stat info;
      EXPECT_EQ(0, ::lstat(target.c_str(), &info));  // still there
    }
  }
}

TEST(LineWriterTest, OpeningInAMissingFolderFails) {
  RunFolder folder;
  LineWriter writer;
  EXPECT_FALSE(writer.Open(folder.path() + "/nowhere/out.txt", LineWriter::Mode::kCreate));
  EXPECT_FALSE(writer.Open(folder.path() + "/nowhere/out.txt", LineWriter::Mode::kAppend));
  EXPECT_FALSE(writer.Open(folder.path() + "/nowhere/out.txt", LineWriter::Mode::kStaged));
}

// Every file the writer makes is its owner's alone; the umask may narrow
// that, never widen it.
TEST(LineWriterTest, NewFilesAreTheOwnersAlone) {
  struct Case {
    mode_t umask;
    mode_t mode;
  };
  const Case cases[] = {{0, 0600}, {022, 0600}, {077, 0600}, {0277, 0400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.umask);
    RunFolder folder;
    folder.Write("replaced.txt", "old");
    ::chmod((folder.path() + "/replaced.txt").c_str(), 0644);
    mode_t saved = ::umask(c.umask);
    const std::pair<const char*, LineWriter::Mode> files[] = {
        {"created.txt", LineWriter::Mode::kCreate},
        {"replaced.txt", LineWriter::Mode::kCreate},
        {"appended.txt", LineWriter::Mode::kAppend},
        {"staged.txt", LineWriter::Mode::kStaged},
    };
    for (const auto& [name, mode] : files) {
      LineWriter writer;
      ASSERT_TRUE(writer.Open(folder.path() + "/" + name, mode));
      ASSERT_TRUE(writer.Close());
      if (mode == LineWriter::Mode::kStaged) {
        ASSERT_TRUE(writer.Commit());
      }
      struct stat info;
      ASSERT_EQ(0, ::stat((folder.path() + "/" + name).c_str(), &info));
      EXPECT_EQ(c.mode, info.st_mode & 07777) << name;
    }
    ::umask(saved);
  }
}

TEST(LineWriterTest, AStagedFileAppearsWhole) {
  RunFolder folder;
  RunFolder outside;
  outside.Write("victim.txt", "kept");
  // A link at the final name is replaced, not written through.
  const std::string path = folder.path() + "/OUT.IRS";
  ASSERT_EQ(0, ::symlink((outside.path() + "/victim.txt").c_str(), path.c_str()));

  LineWriter writer;
  ASSERT_TRUE(writer.Open(path, LineWriter::Mode::kStaged));
  writer.WriteLine("all of it");
  ASSERT_TRUE(writer.Close());
  // Closed but not committed: the final name still shows the old entry, and
  // the new file sits hidden beside it under a name of its own.
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  ASSERT_EQ(2u, names.size());
  ASSERT_TRUE(writer.Commit());
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ("all of it\r\n", folder.Read("OUT.IRS"));
  EXPECT_EQ("kept", outside.Read("victim.txt"));
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.path()),
                             std::filesystem::directory_iterator()));
}

TEST(LineWriterTest, AStagedFileNotCommittedLeavesNothing) {
  RunFolder folder;
  folder.Write("OUT.IRS", "an older output");
  {
    LineWriter writer;
    ASSERT_TRUE(writer.Open(folder.path() + "/OUT.IRS", LineWriter::Mode::kStaged));
    writer.WriteLine("half");
  }
  LineWriter discarded;
  ASSERT_TRUE(discarded.Open(folder.path() + "/OUT.IRS", LineWriter::Mode::kStaged));
  discarded.WriteLine("half");
  ASSERT_TRUE(discarded.Close());
  discarded.Discard();
  EXPECT_FALSE(discarded.Commit());
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.path()),
                             std::filesystem::directory_iterator()));
  EXPECT_EQ("an older output", folder.Read("OUT.IRS"));
}

TEST(LineWriterTest, AFullFileFailsTheWriteOrTheClose) {
  RunFolder folder;
  FileSizeLimit limit(100);
  // A small write stays buffered; the failure must still come out at the end.
  LineWriter writer;
  ASSERT_TRUE(writer.Open(folder.path() + "/small.txt", LineWriter::Mode::kCreate));
  EXPECT_TRUE(writer.WriteLine(std::string(120, 's')));
  EXPECT_FALSE(writer.Close());
  EXPECT_FALSE(writer.ok());

  // A large write fails while writing and stays failed.
  ASSERT_TRUE(writer.Open(folder.path() + "/large.txt", LineWriter::Mode::kAppend));
  EXPECT_TRUE(writer.ok());
  const std::string big(1 << 20, 'x');
  EXPECT_FALSE(writer.WriteLine(big));
  EXPECT_FALSE(writer.WriteLine(""));
  EXPECT_FALSE(writer.Close());

  // A staged file that could not be written is never put in place.
  ASSERT_TRUE(writer.Open(folder.path() + "/OUT.IRS", LineWriter::Mode::kStaged));
  writer.WriteLine(big);
  EXPECT_FALSE(writer.Close());
  EXPECT_FALSE(writer.Commit());
  EXPECT_FALSE(folder.Exists("OUT.IRS"));
}

}  // namespace
}  // namespace mefgen

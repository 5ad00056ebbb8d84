// Reading and writing the run's 8-bit text files: line ends, reading past the
// end, CR LF on every written line, and write failures that must not pass.
#include "mefgen/platform/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixture.h"

namespace mefgen {
namespace {

using testing::RunFolder;

std::vector<std::string> ReadAll(const std::string& path, int extra_reads = 0) {
  LineReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  for (int i = 0; i < extra_reads; ++i) lines.push_back(reader.ReadLine());
  EXPECT_TRUE(reader.Close());
  return lines;
}

TEST(LineReaderTest, LinesEndAtCrLfLfOrLoneCr) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
  };
  // clang-format off
  const Case cases[] = {
      {"crlf",            "a\r\nb\r\n",          {"a", "b"}},
      {"lf",              "a\nb\n",              {"a", "b"}},
      {"lone cr",         "a\rb\r",              {"a", "b"}},
      {"mixed",           "a\r\nb\nc\rd",        {"a", "b", "c", "d"}},
      {"cr cr lf",        "a\r\r\nb",            {"a", "", "b"}},
      {"empty lines",     "\r\n\r\nx\r\n",       {"", "", "x"}},
      {"no last end",     "x",                   {"x"}},
      {"8-bit and nul",   std::string("\xe9\0\x7f|\r\n", 6), {std::string("\xe9\0\x7f|", 4)}},
      {"empty file",      "",                    {}},
  };
  // clang-format on
  RunFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("in.txt", c.content);
    EXPECT_EQ(c.lines, ReadAll(folder.path() + "/in.txt"));
  }
}

TEST(LineReaderTest, ReadingPastTheEndGivesEmptyLines) {
  RunFolder folder;
  folder.Write("in.txt", "only\r\n");
  EXPECT_EQ((std::vector<std::string>{"only", "", ""}), ReadAll(folder.path() + "/in.txt", 2));
}

TEST(LineReaderTest, LongLinesAreReadWhole) {
  RunFolder folder;
  const std::string line(100000, 'x');
  folder.Write("in.txt", line + "\r\nend\r\n");
  EXPECT_EQ((std::vector<std::string>{line, "end"}), ReadAll(folder.path() + "/in.txt"));
}

TEST(LineReaderTest, MissingFileAndFolderDoNotOpen) {
  RunFolder folder;
  folder.MakeFolder("sub");
  LineReader reader;
  EXPECT_FALSE(reader.Open(folder.path() + "/missing.txt"));
  EXPECT_FALSE(reader.Open(folder.path() + "/sub"));
  EXPECT_FALSE(reader.is_open());
  // A reader that never opened reads like the end of a file.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ("", reader.ReadLine());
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
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ("one\r\ntwo\r\n\r\n", folder.Read("out.txt"));
}

TEST(LineWriterTest, CreateReplacesAndAppendAdds) {
  RunFolder folder;
  folder.Write("out.txt", "old content\r\n");
  const std::string path = folder.path() + "/out.txt";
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
  // Append creates a missing file.
  LineWriter writer;
  ASSERT_TRUE(writer.Open(folder.path() + "/new.txt", LineWriter::Mode::kAppend));
  writer.WriteLine("x");
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ("x\r\n", folder.Read("new.txt"));
}

TEST(LineWriterTest, OpeningInAMissingFolderOrOnAFolderFails) {
  RunFolder folder;
  folder.MakeFolder("sub");
  LineWriter writer;
  EXPECT_FALSE(writer.Open(folder.path() + "/nowhere/out.txt", LineWriter::Mode::kCreate));
  EXPECT_FALSE(writer.Open(folder.path() + "/sub", LineWriter::Mode::kCreate));
  EXPECT_FALSE(writer.Open(folder.path() + "/sub", LineWriter::Mode::kAppend));
  EXPECT_FALSE(writer.ok());
  EXPECT_FALSE(writer.Write("x"));
}

TEST(LineWriterTest, AFullDeviceFailsTheClose) {
  // A small write stays buffered; the failure must still come out at the end.
  LineWriter writer;
  ASSERT_TRUE(writer.Open("/dev/full", LineWriter::Mode::kCreate));
  writer.WriteLine("short");
  EXPECT_FALSE(writer.Close());
  EXPECT_FALSE(writer.ok());

  // A large write fails while writing and stays failed.
  ASSERT_TRUE(writer.Open("/dev/full", LineWriter::Mode::kAppend));
  EXPECT_TRUE(writer.ok());
  const std::string big(1 << 20, 'x');
  EXPECT_FALSE(writer.WriteLine(big));
  EXPECT_FALSE(writer.WriteLine(""));
  EXPECT_FALSE(writer.Close());
}

}  // namespace
}  // namespace mefgen

// The XML file's bytes: every line well-formed UTF-8 whatever the print data
// holds, double quotes escaped in attribute values, and failed writes noticed.
#include "mefgen/common/xml_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/fixture.h"

namespace mefgen::testing {
namespace {

struct BytesCase {
  const char* name;
  std::string printed;
  std::string written;
};

class XmlLineTextCase : public ::testing::TestWithParam<BytesCase> {};

TEST_P(XmlLineTextCase, WritesUtf8) {
  EXPECT_EQ(GetParam().written, XmlLineText(GetParam().printed));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, XmlLineTextCase,
    ::testing::Values(BytesCase{"plain text", "<A>1,234</A>", "<A>1,234</A>"},
                      BytesCase{"windows-1252 letter", "CAF\xE9", "CAF\xC3\xA9"},
                      BytesCase{"euro sign", "\x80 5", "\xE2\x82\xAC 5"},
                      BytesCase{"curly quotes and dashes", "\x93Q\x94\x96",
                                "\xE2\x80\x9CQ\xE2\x80\x9D\xE2\x80\x93"},
                      BytesCase{"an unassigned byte stands for its C1 control", "\x81\x9D",
                                "\xC2\x81\xC2\x9D"},
                      BytesCase{"last byte", "\xFF", "\xC3\xBF"},
                      BytesCase{"UTF-8 passes", "CAF\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                                "CAF\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
                      BytesCase{"a cut UTF-8 sequence", "\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},
                      BytesCase{"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
                      BytesCase{"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
                      BytesCase{"control bytes become blanks, a tab stays",
                                std::string("A\x01"
                                            "B\0C\tD\x1F",
                                            8),
                                "A B C\tD "},
                      BytesCase{"DEL stays", "A\x7F", "A\x7F"}),
    NameFromCase());

// Lines are passed over block by block to find the few that need the
// conversion: an odd byte is found at every place in lines of every length.
TEST(XmlOutput, ConvertsALineWhereverItsOddByteLies) {
  RunFolder folder;
  XmlOutput xml;
  ASSERT_TRUE(xml.Create(folder.path() + "/out.xml"));
  std::string expected;
  for (char odd : {'\xE9', '\x01', '\t', '\x7F'}) {
    for (size_t length = 1; length <= 40; ++length) {
      for (size_t at = 0; at < length; ++at) {
        std::string line(length, 'A');
        line[at] = odd;
        xml.WriteLine(line);
        expected += XmlLineText(line) + "\r\n";
      }
    }
  }
  xml.Close();
  EXPECT_EQ(expected, folder.Read("out.xml"));
}

TEST(XmlOutput, EscapesDoubleQuotesInAttributeValuesOnly) {
  RunFolder folder;
  XmlOutput xml;
  ASSERT_TRUE(xml.Create(folder.path() + "/out.xml"));
  xml.Write("<A");
  xml.WriteAttribute("b", "SAY \"HI\" & 'BYE'");
  xml.WriteAttribute("c", "\"");
  xml.WriteAttribute("d", "PLAIN");
  xml.WriteLine(">5\" PIPE</A>");
  xml.Close();
  EXPECT_EQ("<A b=\"SAY &#34;HI&#34; & 'BYE'\" c=\"&#34;\" d=\"PLAIN\">5\" PIPE</A>\r\n",
            folder.Read("out.xml"));
}

TEST(XmlOutput, FailedWriteGoesToTheFailureHandler) {
  RunFolder folder;
  FileSizeLimit limit(4);
  XmlOutput xml;
  ASSERT_TRUE(xml.Create(folder.path() + "/out.xml"));
  int failures = 0;
  xml.SetFailureHandler([&failures] { ++failures; });
  xml.WriteLine("<Return>");
  xml.Close();
  EXPECT_EQ(1, failures);
}

TEST(XmlOutput, AChunkFailingInMidFileGoesToTheFailureHandlerAtOnce) {
  RunFolder folder;
  FileSizeLimit limit(200 * 1024);
  XmlOutput xml;
  ASSERT_TRUE(xml.Create(folder.path() + "/out.xml"));
  int failures = 0;
  size_t failed_at = 0;
  size_t bytes = 0;
  xml.SetFailureHandler([&] {
    if (failures++ == 0) failed_at = bytes;
  });
  const std::string line = "<Line>" + std::string(100, '7') + "</Line>";
  for (; bytes < 1024 * 1024; bytes += line.size() + 2) xml.WriteLine(line);
  xml.Close();
  EXPECT_GE(failures, 1);
  // The second 128 KB chunk passes the limit: it is told as it is written.
  EXPECT_LE(failed_at, 2 * 128 * 1024);
}

// Pieces of every length from empty to past the lengths copied without a
// call, at every offset the lines before them leave.
TEST(XmlOutput, WritesPiecesOfEveryLength) {
  RunFolder folder;
  XmlOutput xml;
  ASSERT_TRUE(xml.Create(folder.path() + "/out.xml"));
  std::string expected;
  for (size_t length = 0; length <= 40; ++length) {
    const std::string name(length, 'N');
    const std::string value = std::string(length, '7') + "\xE9";
    xml.WriteElement(name, value);
    expected += "<" + name + ">" + XmlLineText(value) + "</" + name + ">\r\n";
    xml.WriteLine({name, "", value.substr(0, length), "=", name});
    expected += name + value.substr(0, length) + "=" + name + "\r\n";
  }
  xml.Close();
  EXPECT_EQ(expected, folder.Read("out.xml"));
}

// Records the lines the writer reports finished.
class LineRecorder : public RunTrace {
 public:
  std::vector<std::string> lines;

  void FieldLookedUp(const FieldLookup&) override {}
  void ColumnsRead(const ColumnRead&) override {}
  void DataLineWalked(long) override {}
  void ProbeStarted() override {}
  void ProbeEnded() override {}
  void XmlLineWritten(std::string_view line) override { lines.emplace_back(line); }
  void ScriptLineRefused(long) override {}
  void ErrorScreenShown(const std::string&) override {}
};

// Lines are written to the file in large chunks and never split: a line
// that goes past the end of a chunk, and lines far longer than a chunk,
// built from many pieces after other lines, come out whole and converted,
// and each is reported once as it is written.
TEST(XmlOutput, KeepsLinesWholeAcrossChunksAndLongerThanTheBuffer) {
  RunFolder folder;
  XmlOutput xml;
  LineRecorder recorder;
  xml.SetTrace(&recorder);
  ASSERT_TRUE(xml.Create(folder.path() + "/out.xml"));
  std::vector<std::string> expected_lines;
  auto write_line = [&](size_t length, char odd) {
    std::string line(length, 'A');
    line.front() = odd;
    line[length / 2] = odd;
    line.back() = odd;
    const std::string_view text = line;
    auto piece = [&](size_t at) { return text.substr(std::min(at, length), 500); };
    for (size_t at = 0; at < length; at += 1000) xml.Write({piece(at), piece(at + 500)});
    xml.EndLine();
    expected_lines.push_back(XmlLineText(line));
  };
  for (size_t length : {70'000u, 70'000u, 300'000u, 20'000u, 1'000'000u, 5u, 130'000u}) {
    write_line(length, '\x96');
    write_line(length % 7 + 1, '\x01');
    write_line(33, 'B');
  }
  xml.Write("<A>\x85");
  xml.Close();

  std::string expected;
  for (const std::string& line : expected_lines) expected += line + "\r\n";
  expected += XmlLineText("<A>\x85");
  const std::string bytes = folder.Read("out.xml");
  EXPECT_EQ(expected.size(), bytes.size());
  EXPECT_TRUE(expected == bytes);
  EXPECT_EQ(bytes.size(), xml.written().size);
  EXPECT_TRUE(expected_lines == recorder.lines);
}

// What the writer remembers of the file is what the file holds.
TEST(XmlOutput, RemembersTheSizeAndDigestOfWhatItWrote) {
  RunFolder folder;
  XmlOutput xml;
  ASSERT_TRUE(xml.Create(folder.path() + "/out.xml"));
  xml.WriteLine("<Return>");
  for (int i = 0; i < 5000; ++i) xml.WriteElement("Amt", std::to_string(i) + "\xE9");
  xml.WriteLine("</Return>");
  xml.Close();
  const std::string bytes = folder.Read("out.xml");
  Fingerprinter file;
  file.Add(bytes);
  EXPECT_EQ(bytes.size(), xml.written().size);
  EXPECT_TRUE(file.Get() == xml.written());

  // A new file starts a new count.
  ASSERT_TRUE(xml.Create(folder.path() + "/second.xml"));
  xml.WriteLine("<A/>");
  xml.Close();
  EXPECT_EQ(6u, xml.written().size);
}

}  // namespace
}  // namespace mefgen::testing

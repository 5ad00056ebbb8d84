// The XML file's bytes: every line well-formed UTF-8 whatever the print data
// holds, double quotes escaped in attribute values, and failed writes noticed.
#include "mefgen/common/xml_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
  xml.Write("<A b=\"");
  xml.WriteAttributeValue("SAY \"HI\" & 'BYE'");
  xml.Write("\">");
  xml.WriteLine("5\" PIPE</A>");
  xml.Close();
  EXPECT_EQ("<A b=\"SAY &#34;HI&#34; & 'BYE'\">5\" PIPE</A>\r\n", folder.Read("out.xml"));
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

// The checks made on every return before any schema applies: the file itself,
// well-formedness, the encoding, and refusal of hostile XML. The returns are
// checked against a schema that accepts any content under Return.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/validator/validator_runner.h"
#include "validator/markup_scan.h"
#include "validator/return_file.h"

namespace mefvalidate::testing {
namespace {

namespace fs = std::filesystem;

// Opens the root in the IRS namespace; whoever uses it must add the closing tag.
constexpr char kReturnStart[] = "<Return xmlns=\"http://www.irs.gov/efile\">";

std::string Nested(int depth) {
  std::string text = kReturnStart;
  for (int i = 1; i < depth; ++i) text += "<a>";
  for (int i = 1; i < depth; ++i) text += "</a>";
  return text + "</Return>\r\n";
}

const char kLaughs[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE Return [\n"
    " <!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
    " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
    " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
    " <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
    " <!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
    " <!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
    "]>\n"
    "<Return>&f;</Return>\n";

// Shared by the refused and the accepted returns; the accepted ones leave first_line empty and do
// not look at it.
struct XmlCase {
  const char* name;
  // A std::string and not a C string, because the UTF-16 and UTF-32 cases contain zero bytes.
  std::string content;
  std::string first_line;  // the one error line expected, up to its end or a prefix
};

// A return whose element on line 2 has `count` attributes.
std::string WithAttributes(int count) {
  // Numbering the attributes n0, n1 and so on keeps their names distinct. A repeated name would
  // make the tag ill-formed and could hide the limit under test.
  std::string tag = "<a";
  for (int i = 0; i < count; ++i)
    tag += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  return Crlf({kReturnStart, tag + "/>", "</Return>"});
}

// Markup that looks like crowded start tags but is not: in a comment, a CDATA
// section, a processing instruction and an attribute value.
std::string CrowdedLookAlikes() {
  // One more equals sign than the attribute limit, so a scan that took any of these places for a
  // start tag and counted the signs would refuse the file.
  std::string many(kMaxAttributesPerElement + 1, '=');
  // The last line puts a > inside a double-quoted value, where it does not end the tag, and then
  // the run of equals signs inside a single-quoted one. That element really has two attributes, v
  // and w.
  return Crlf({kReturnStart, "<!-- <a " + many + "> -->", "<b><![CDATA[<a " + many + ">]]></b>",
               "<?note <a " + many + "> ?>", "<c v=\"" + many + ">\" w='" + many + "'/>",
               "</Return>"});
}

class ValidatorInput : public ::testing::Test {
 protected:
  // Each call overwrites the same file, so a test can loop over many contents in one folder. The
  // string_view carries its length, so content with zero bytes is passed on whole.
  ValidatorRun Check(std::string_view content) {
    fs::path file = folder_.path / "R0001.XML";
    WriteFile(file, content);
    return RunValidator(BareValidator(), {file.string()}, TestSchemas() / "open");
  }
  TempFolder folder_;
};

TEST_F(ValidatorInput, RefusesFaultyXmlWithOneLocatedError) {
  // The UTF-16 and UTF-32 texts give their length explicitly, since a C string would end at its
  // first zero byte: a 2-byte mark and 4 characters of 2 bytes make 10, and 4 characters of 4
  // bytes make 16. The limit cases go one past each constant, and the 20000 attributes check that
  // a far larger tag gets the same single error.
  const XmlCase kCases[] = {
      {"tag mismatch",
       Crlf({"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<Return>", "<a>", "</b>", "</Return>"}),
       "Line 4: Opening and ending tag mismatch: a line 3 and b"},
      {"unclosed root", Crlf({"<Return>", "<a/>"}), "Line 3: Premature end of data"},
      {"unsupported encoding", Crlf({"<?xml version=\"1.0\" encoding=\"bogus\"?>", "<Return/>"}),
       "Line 1: Unsupported encoding bogus"},
      {"encoding other than UTF-8",
       Crlf({"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<Return>\xe9</Return>"}),
       "Line 1: the declared encoding is 'ISO-8859-1'; a return must be encoded in UTF-8"},
      {"bytes that are not UTF-8",
       Crlf({"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<Return>", "<a>caf\xe9</a>",
             "</Return>"}),
       "Line 3: Input is not proper UTF-8"},
      {"UTF-16 little-endian without declaration", std::string("\xFF\xFE<\0R\0/\0>\0", 10),
       "Line 1: the file is UTF-16 encoded; a return must be encoded in UTF-8"},
      {"UTF-16 big-endian without declaration", std::string("\xFE\xFF\0<\0R\0/\0>", 10),
       "Line 1: the file is UTF-16 encoded; a return must be encoded in UTF-8"},
      {"entity expansion", kLaughs,
       "Line 2: a document type declaration (<!DOCTYPE ...>) is not allowed"},
      {"external DTD",
       Crlf({"<!DOCTYPE Return SYSTEM \"http://127.0.0.1:9/return.dtd\">", "<Return/>"}),
       "Line 1: a document type declaration"},
      {"undeclared entity", Crlf({"<Return>&xxe;</Return>"}), "Line 1: Entity 'xxe' not defined"},
      {"UTF-32 without declaration", std::string("\0\0\0<\0\0\0R\0\0\0/\0\0\0>", 16),
       "Line 1: the file is UTF-32 encoded; a return must be encoded in UTF-8"},
      {"nesting one level too deep", Nested(kMaxNestingDepth + 1),
       "Line 1: elements are nested more than 256 levels deep"},
      {"attributes one over the limit", WithAttributes(kMaxAttributesPerElement + 1),
       "Line 2: an element has more than 256 attributes; the file was not read further"},
      {"many thousand attributes", WithAttributes(20000),
       "Line 2: an element has more than 256 attributes; the file was not read further"},
  };
  for (const XmlCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ValidatorRun run = Check(c.content);
    // Exactly one error and the count line: these returns are refused before the schema folder is
    // mentioned, and one fault must not bring follow-up errors.
    ASSERT_EQ(run.lines.size(), 2u) << run.output;
    EXPECT_EQ(run.lines[0].rfind(c.first_line, 0), 0u) << run.lines[0];
    EXPECT_EQ(run.lines[1], "Completed with 1 errors");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, "");
  }
}

TEST_F(ValidatorInput, PassesSoundXml) {
  const std::string kEmptyReturn = "<Return xmlns=\"http://www.irs.gov/efile\"/>";
  // Several entries are the accepted partners of refused ones. Depth and attribute count sit
  // exactly on their limits, which shows the limits are inclusive, and the accented letter is
  // encoded here as two UTF-8 bytes where the refused return has the single byte E9.
  const XmlCase kCases[] = {
      {"generated return, CR LF", SampleReturn(), ""},
      {"upper-case UTF-8", Crlf({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", kEmptyReturn}), ""},
      {"no declaration", Crlf({std::string(kReturnStart) + "caf\xc3\xa9</Return>"}), ""},
      {"byte order mark",
       "\xEF\xBB\xBF" + Crlf({"<?xml version=\"1.0\" encoding=\"utf-8\"?>", kEmptyReturn}), ""},
      {"nesting at the limit", Nested(kMaxNestingDepth), ""},
      {"attributes at the limit", WithAttributes(kMaxAttributesPerElement), ""},
      {"crowded look-alikes", CrowdedLookAlikes(), ""},
  };
  for (const XmlCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ValidatorRun run = Check(c.content);
    EXPECT_EQ(run.lines, PassedWithoutRules(TestSchemas() / "open")) << run.output;
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.errors, "");
  }
}

TEST_F(ValidatorInput, NeverReadsAnExternalEntity) {
  // Text that can reach the report only if the file is read, so searching the output for it
  // detects a leak.
  const std::string kMarker = "SECRET-8c1f2e-CONTENT";
  fs::path secret = folder_.path / "secret.txt";
  WriteFile(secret, kMarker + "\n");
  // The first target is a file the test has just written, so it is known to exist and to hold the
  // marker. The second is a system file found on Unix machines, recognised below by the "root:" of
  // its entry for the root user.
  for (std::string target : {"file://" + secret.string(), std::string("file:///etc/passwd")}) {
    SCOPED_TRACE(target);
    ValidatorRun run = Check(Crlf({"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                                   "<!DOCTYPE Return [<!ENTITY xxe SYSTEM \"" + target + "\">]>",
                                   "<Return>&xxe;</Return>"}));
    ASSERT_EQ(run.lines.size(), 2u) << run.output;
    EXPECT_EQ(run.lines[1], "Completed with 1 errors");
    // Searches the whole output and not just the error line, because leaked text would be wrong
    // anywhere in it.
    EXPECT_EQ(run.output.find(kMarker), std::string::npos);
    EXPECT_EQ(run.output.find("root:"), std::string::npos);
  }
}

// Runs with a full argument list of its own, since the number of arguments is itself one of the
// things tested.
struct FileCase {
  const char* name;
  std::vector<std::string> args;
  std::string first_line;
};

TEST_F(ValidatorInput, FileProblemsGiveOneErrorAndNeverZero) {
  fs::path missing = folder_.path / "missing.xml";
  fs::path empty = folder_.path / "empty.xml";
  fs::path oversized = folder_.path / "big.xml";
  WriteFile(empty, "");
  // The file must exist before resize_file can change its length.
  WriteFile(oversized, "");
  // Sparse: no data is written, and the validator refuses it before reading.
  fs::resize_file(oversized, kMaxReturnBytes + 1);
  const FileCase kCases[] = {
      {"no argument", {}, "Error: no return file named; usage: mefvalidate <return.xml>"},
      {"two arguments",
       {empty.string(), empty.string()},
       "Error: expected one return file, got 2 arguments; usage: mefvalidate <return.xml>"},
      {"missing file",
       {missing.string()},
       "Error: cannot open file '" + missing.string() + "': No such file or directory"},
      {"folder",
       {folder_.path.string()},
       "Error: '" + folder_.path.string() + "' is not a regular file"},
      {"empty file", {empty.string()}, "Error: file '" + empty.string() + "' is empty"},
      {"over the size limit",
       {oversized.string()},
       "Error: file '" + oversized.string() +
           "' is larger than 50 MB (52428801 bytes); it was not checked"},
  };
  for (const FileCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // No schema folder is given, as each of these problems must be reported before schemas play a
    // part.
    ValidatorRun run = RunValidator(BareValidator(), c.args);
    ASSERT_EQ(run.lines.size(), 2u) << run.output;
    // Compared in full, unlike the XML errors, so the paths and the system's reason must match as
    // well.
    EXPECT_EQ(run.lines[0], c.first_line);
    EXPECT_EQ(run.lines[1], "Completed with 1 errors");
    EXPECT_EQ(run.exit_status, 1);
  }
}

TEST_F(ValidatorInput, FileAtTheSizeLimitIsRead) {
  fs::path file = folder_.path / "limit.xml";
  WriteFile(file, "");
  fs::resize_file(file, kMaxReturnBytes);  // all zero bytes: read, then refused as XML
  ValidatorRun run = RunValidator(BareValidator(), {file.string()});
  ASSERT_EQ(run.lines.size(), 2u) << run.output;
  EXPECT_EQ(run.lines[0].find("larger than"), std::string::npos) << run.lines[0];
  // An error that begins with a line number comes from the content, whereas a refusal of the file
  // itself begins with "Error: ". This tells the two apart and shows that the file got past the
  // size check.
  EXPECT_EQ(run.lines[0].rfind("Line 1: ", 0), 0u) << run.lines[0];
  EXPECT_EQ(run.lines[1], "Completed with 1 errors");
}

TEST_F(ValidatorInput, ReportThatCannotBeWrittenNeverEndsAsSuccess) {
  fs::path file = folder_.path / "R0001.XML";
  WriteFile(file, SampleReturn());
  const fs::path schemas = TestSchemas() / "open";
  // The control run: same return and same schemas, with a report file that can be written. Without
  // it, the failure of the second run could have come from the return.
  ValidatorRun written =
      RunValidator(BareValidator(), {file.string()},
                   RunOptions{.schemas = schemas, .stdout_file = folder_.path / "report.txt"});
  EXPECT_EQ(written.exit_status, 0) << "the same return with a writable report passes";
  // /dev/full takes the buffered write and fails the flush: the report is lost.
  ValidatorRun lost = RunValidator(BareValidator(), {file.string()},
                                   RunOptions{.schemas = schemas, .stdout_file = "/dev/full"});
  // The exit status is the only sign left to the caller when the report is lost, so it must not be
  // 0.
  EXPECT_EQ(lost.exit_status, 1);
}

TEST_F(ValidatorInput, UnreadableFileIsAnError) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  fs::path file = folder_.path / "locked.xml";
  // Not empty, so that the refusal can come only from the permissions and not from the check for
  // empty files.
  WriteFile(file, "<Return/>");
  fs::permissions(file, fs::perms::none);
  ValidatorRun run = RunValidator(BareValidator(), {file.string()});
  ASSERT_EQ(run.lines.size(), 2u) << run.output;
  EXPECT_EQ(run.lines[0], "Error: cannot open file '" + file.string() + "': Permission denied");
  EXPECT_EQ(run.lines[1], "Completed with 1 errors");
}

}  // namespace
}  // namespace mefvalidate::testing

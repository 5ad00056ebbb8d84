// The explainer's small text rules: HTML escaping of text from the return,
// character references read back, element content and attributes of an XML
// line, the XML line a validator report line names, and which print-data
// paths stay inside the run folder.
#include "tools/mefexplain/markup_text.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tools/mefexplain/findings.h"
#include "tools/mefexplain/scratch_copy.h"

namespace mefgen::explain {
namespace {

// Checks the explainer's text functions on short inputs with known results, without running the
// program or touching a folder. Escaping for HTML, cleaning for the terminal and decoding of
// references share one case type of input and expected output, each with a fixture of its own so
// that its cases run only against its function. The remaining functions are called directly with a
// few lines each, including ones that must give an empty text, -1 or false.
struct TextCase {
  const char* name;
  std::string in;
  std::string out;
};

// GoogleTest finds this by argument type and prints the case name in place of the raw strings,
// some of which hold control bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class EscapeHtmlCase : public ::testing::TestWithParam<TextCase> {};

// Bytes that are not UTF-8 are read as Windows-1252, so \x80 becomes the three bytes of the euro
// sign, while valid UTF-8 stays as it is. Control bytes each become one space. The ControlBytes
// input gives its length, 6, because it holds a NUL that would otherwise end the string early.
TEST_P(EscapeHtmlCase, GivesTextABrowserShowsAsIs) {
  EXPECT_EQ(GetParam().out, EscapeHtml(GetParam().in));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, EscapeHtmlCase, ::testing::Values(
    TextCase{"Plain",          "JOHN A SAMPLE",                 "JOHN A SAMPLE"},
    TextCase{"MarkupChars",    "<b>&\"'",                       "&lt;b&gt;&amp;&quot;&#39;"},
    TextCase{"ScriptElement",  "<script>x()</script>",          "&lt;script&gt;x()&lt;/script&gt;"},
    TextCase{"Windows1252",    "caf\xe9 \x80",                  "caf\xc3\xa9 \xe2\x82\xac"},
    TextCase{"Utf8PassesAsIs", "caf\xc3\xa9",                   "caf\xc3\xa9"},
    TextCase{"ControlBytes",   std::string("a\x01\x1b" "b\0c", 6), "a  b c"}),
    testing::NameFromCase());
// clang-format on

class TerminalTextCase : public ::testing::TestWithParam<TextCase> {};

// The newline is the one control character kept; tab, carriage return and escape become spaces. A
// lone \x9b is read as Windows-1252 and gives a printable quotation mark, but the same control
// character written in UTF-8, \xc2\x9b, gives "?", as does \x81, which has no Windows-1252
// character.
TEST_P(TerminalTextCase, LeavesNothingForTheTerminalToActOn) {
  EXPECT_EQ(GetParam().out, TerminalText(GetParam().in));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, TerminalTextCase, ::testing::Values(
    TextCase{"LinesStay",      "a\nb\n",                  "a\nb\n"},
    TextCase{"EscapeSequence", "\x1b[2J\x1b]0;t\x07x",    " [2J ]0;t x"},
    TextCase{"EightBitCsi",    "\x9b" "31m",              "\xe2\x80\xba" "31m"},
    TextCase{"C1AsUtf8",       "\xc2\x9b" "31m \x81",     "?31m ?"},
    TextCase{"CarriageReturn", "ok\rbad",                "ok bad"},
    TextCase{"Tab",            "a\tb",                   "a b"}),
    testing::NameFromCase());
// clang-format on

class DecodeReferencesCase : public ::testing::TestWithParam<TextCase> {};

// What cannot be decoded stays exactly as written: bad digits, a missing semicolon, NUL and
// surrogates such as D800, which are not characters.
TEST_P(DecodeReferencesCase, ReadsReferencesBack) {
  EXPECT_EQ(GetParam().out, DecodeReferences(GetParam().in));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, DecodeReferencesCase, ::testing::Values(
    TextCase{"Decimal",        "JOHN A&#60;SAMPLE",   "JOHN A<SAMPLE"},
    TextCase{"Named",          "AT&amp;T &lt;&gt;",   "AT&T <>"},
    TextCase{"Hexadecimal",    "&#x26;&#X41;",        "&A"},
    TextCase{"BeyondAscii",    "&#233;",              "\xc3\xa9"},
    TextCase{"NotAReference",  "A & B; C&#xZZ; &#;",  "A & B; C&#xZZ; &#;"},
    TextCase{"NulIsKept",      "&#0;",                "&#0;"},
    TextCase{"Surrogate",      "&#xD800;",            "&#xD800;"},
    TextCase{"Unterminated",   "&#38",                "&#38"}),
    testing::NameFromCase());
// clang-format on

TEST(ElementContentTest, TakesTheTextBetweenTheTags) {
  EXPECT_EQ("2020", ElementContent("<TaxYr>2020</TaxYr>"));
  EXPECT_EQ("4 5", ElementContent("<A referenceDocumentId=\"4 5\">4 5</A>"));
  // Nested tags belong to the content; only the outer pair is taken off.
  EXPECT_EQ("<PersonFirstNm>MARY</PersonFirstNm>",
            ElementContent("<Q><PersonFirstNm>MARY</PersonFirstNm></Q>"));
  EXPECT_EQ("", ElementContent("<Filer>"));
  EXPECT_EQ("", ElementContent("</Filer>"));
}

TEST(StartTagAttributesTest, TakesTheAttributesAsWritten) {
  EXPECT_EQ("documentId=\"1\"", StartTagAttributes("<IRS1040 documentId=\"1\">"));
  EXPECT_EQ("", StartTagAttributes("<Filer>"));
  // The space here lies in the content, after the tag has closed, so it starts no attribute.
  EXPECT_EQ("", StartTagAttributes("<A>x y</A>"));
}

TEST(NamedXmlLineTest, ReadsTheLineAReportLineNames) {
  EXPECT_EQ(11, NamedXmlLine("Line 11: Element 'PrimarySSN': ..."));
  EXPECT_EQ(-1, NamedXmlLine("Completed with 1 errors"));
  // This number belongs to a schema file, not to the XML, so only "Line" at the start of the text
  // counts.
  EXPECT_EQ(-1, NamedXmlLine("Error: Schema /x.xsd line 4: ..."));
  EXPECT_EQ(-1, NamedXmlLine("Line : nothing"));
  EXPECT_EQ(-1, NamedXmlLine("Line 12 without a colon"));
  // Twenty digits do not fit even a 64-bit integer; the answer must be -1, not a wrapped number.
  EXPECT_EQ(-1, NamedXmlLine("Line 99999999999999999999: too long"));
}

TEST(StaysInsideTest, RefusesPathsThatLeaveTheRunFolder) {
  EXPECT_TRUE(StaysInside("PRDATA\\R0001.TXT"));
  EXPECT_TRUE(StaysInside("R0001.TXT"));
  EXPECT_FALSE(StaysInside(""));
  EXPECT_FALSE(StaysInside("\\etc\\passwd"));
  EXPECT_FALSE(StaysInside("/etc/passwd"));
  // Backslashes separate folders just as slashes do. One ".." leaves PRDATA, the second leaves the
  // run folder.
  EXPECT_FALSE(StaysInside("PRDATA\\..\\..\\R0001.TXT"));
  EXPECT_FALSE(StaysInside("../R0001.TXT"));
}

}  // namespace
}  // namespace mefgen::explain

// How the run reads text: positions past the end, the number at the start of
// a text, and numbers written in the single-precision text form.
#include "mefgen/common/text_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace mefgen {
namespace {

TEST(TextRulesTest, ReadingPastTheEndGivesOnlyWhatExists) {
  EXPECT_EQ("CDE", Mid("ABCDE", 3));
  EXPECT_EQ("CD", Mid("ABCDE", 3, 2));
  EXPECT_EQ("E", Mid("ABCDE", 5, 9));
  EXPECT_EQ("", Mid("ABCDE", 6, 1));
  EXPECT_EQ("", Mid("ABCDE", 0, 2));
  EXPECT_EQ("", Mid("ABCDE", 2, 0));
  EXPECT_EQ("AB", Left("ABCDE", 2));
  EXPECT_EQ("ABCDE", Left("ABCDE", 9));
  EXPECT_EQ("", Left("ABCDE", -3));
  EXPECT_EQ("DE", Right("ABCDE", 2));
  EXPECT_EQ("ABCDE", Right("ABCDE", 9));
  EXPECT_EQ("", Right("ABCDE", 0));
  EXPECT_EQ('A', CharCode("ABC", 1));
  EXPECT_EQ(0, CharCode("ABC", 4));
  EXPECT_EQ(0, CharCode("ABC", 0));
  EXPECT_EQ(0xE9, CharCode("\xe9", 1));  // codes run to 255, never negative
}

TEST(TextRulesTest, ReadNumberTakesTheNumberAtTheStart) {
  struct Case {
    const char* text;
    float value;
  };
  // clang-format off
  const Case cases[] = {
      {"00000001RET   1040", 1},   {"   12", 12},          {"12ABC", 12},
      {"-7 x", -7},                {"+3", 3},              {"1.1883", 1.1883f},
      {".5", 0.5f},                {"-.25", -0.25f},       {"1.", 1},
      {"1E3", 1000},               {"1D2", 100},           {"2.5E-1", 0.25f},
      {"1e2", 100},                {"1E", 1},              {"1E+", 1},
      {"7E2X", 700},               {"&HFF", 255},          {"&hff", 255},
      {"&O17", 15},                {"&B101", 5},           {"  &H1G", 1},
      {"&B2", 0},                  {"&X1", 0},             {"&", 0},
      {"00000000ABC", 0},          {"ABC", 0},             {"", 0},
      {"   ", 0},                  {"-", 0},               {".", 0},
      {"+.E5", 0},                 {"\t5", 0},             {"F30  123", 0},
      {"#", 0},                    {"1 2", 1},             {"--1", 0},
      {"10  9229", 10},            {"100000000 X", 1e8f}, {"12.5 X", 12.5f},
      {"3d1 X", 30},               {"7e X", 7},            {"Name12", 0},
      {"7", 7},                    {"42", 42},             {"600", 600},
      {"09", 9},                   {"1.5", 1.5f},          {"4 ", 4},
      {"1/", 1},                   {"9:", 9},              {"/", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(c.value, ReadNumber(c.text));
  }
}

// The quick readings of whole numbers, over every text of up to four
// characters from digits and their neighbours and a few long ones: the
// short one takes only one to three digits, the leading one only a number
// of up to nine digits that nothing of a number follows, and both read what
// the full reading does (a leading blank sends a text past both).
TEST(TextRulesTest, QuickReadingsOfWholeNumbersAgreeWithTheFullOne) {
  const std::string alphabet = {'0', '1', '7', '8', '9', '/', ':',  ' ',
                                '.', '-', 'E', 'd', '&', 'X', '\0', '\xb9'};
  std::vector<std::string> texts = {""};
  for (size_t from = 0, length = 1; length <= 4; ++length) {
    const size_t to = texts.size();
    for (size_t i = from; i < to; ++i) {
      for (char c : alphabet) texts.push_back(texts[i] + c);
    }
    from = to;
  }
  for (const char* text : {"12345", "99999X", "1234 ", "123456789", "1234567890", "999999999 X",
                           "12345678E", "00000001RET"}) {
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE("\"" + text + "\"");
    const size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    const bool short_whole = digits > 0 && digits == text.size() && digits <= 3;
    const bool leading_whole =
        digits > 0 && digits <= 9 &&
        (digits == text.size() ||
         std::string_view("0123456789.EeDd").find(text[digits]) == std::string_view::npos);
    unsigned value = 12345;
    ASSERT_EQ(short_whole, ReadShortWhole(text, value));
    if (short_whole) {
      EXPECT_EQ(ReadNumber(" " + text), static_cast<float>(value));
    }
    ASSERT_EQ(leading_whole, ReadLeadingWhole(text, value));
    if (leading_whole) {
      EXPECT_EQ(std::stoul(text.substr(0, digits)), value);
      EXPECT_EQ(ReadNumber(" " + text), static_cast<float>(value));
    }
    EXPECT_EQ(ReadNumber(" " + text), ReadNumber(text));
  }
}

// Every number is kept in single precision: a number of ten digits or more
// reads as the nearest single-precision value, never wrapped or cut.
TEST(TextRulesTest, ReadNumberGivesLongNumbersInSinglePrecision) {
  struct Case {
    const char* text;
    double value;
  };
  // clang-format off
  const Case cases[] = {
      {"999999999", 999999999.0},      {"1234567890", 1234567890.0},
      {"9999999999", 9999999999.0},    {"4294967297", 4294967297.0},
      {"-2147483649", -2147483649.0},  {"  1234567890 X", 1234567890.0},
      {"0000001234567890", 1234567890.0}, {"1234567890 X", 1234567890.0},
      {"123456789012345678", 123456789012345678.0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(static_cast<float>(c.value), ReadNumber(c.text));
  }
}

TEST(TextRulesTest, ReadNumberCopesWithHugeNumbers) {
  EXPECT_TRUE(std::isinf(ReadNumber("1E999")));
  EXPECT_NE(0, ReadNumber(std::string(100000, '9')));
  EXPECT_NE(0, ReadNumber("&H" + std::string(1000, 'F')));
}

TEST(TextRulesTest, RoundIndexRoundsToTheNearestInteger) {
  EXPECT_EQ(3, RoundIndex(3.4f));
  EXPECT_EQ(4, RoundIndex(3.6f));
  EXPECT_EQ(2, RoundIndex(2.5f));  // halves go to even
  EXPECT_EQ(4, RoundIndex(3.5f));
  EXPECT_EQ(-1, RoundIndex(-1.2f));
  EXPECT_GT(RoundIndex(INFINITY), 1000000);
  EXPECT_LT(RoundIndex(-INFINITY), -1000000);
}

TEST(TextRulesTest, SingleTextHasABlankForNonNegativeValues) {
  struct Case {
    float value;
    const char* single;
    const char* number;
  };
  // clang-format off
  const Case cases[] = {
      {0, " 0", "0"},           {2, " 2", "2"},
      {600, " 600", "600"},     {-2, "-2", "-2"},
      {1.5f, " 1.5", "1.5"},    {0.5f, " .5", ".5"},
      {-0.5f, "-.5", "-.5"},    {1234567, " 1234567", "1234567"},
      {5000, " 5000", "5000"},  {123456789.0f, " 1.234568E+08", "1.234568E+08"},
      {9999999, " 9999999", "9999999"},   {-9999999, "-9999999", "-9999999"},
      {10000000, " 1E+07", "1E+07"},      {-0.0f, " 0", "0"},
      {1e-7f, " 1E-07", "1E-07"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.single);
    EXPECT_EQ(c.single, SingleText(c.value));
    EXPECT_EQ(c.number, NumberText(c.value));
  }
}

}  // namespace
}  // namespace mefgen

// The fields of a print-data header line by their fixed positions, and which
// lines are header lines.
#include "mefgen/common/header_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace mefgen {
namespace {

TEST(HeaderFieldsTest, HeaderLinesAreLinesWhoseLeadingNumberIsNotZero) {
  struct Case {
    // A std::string with a given length, because the last case holds a zero character at which a C
    // string would end, making it the same as the empty line.
    std::string line;
    bool header;
  };
  const Case cases[] = {
      {"00000001RET   1040     1           1", true},
      {"   12", true},
      {"00000001STM038 STM038 1.1883**TITLE#", true},
      {"-0000001FRM   8863", true},
      {"00000000ABC", false},
      {"00000000RET   1040     1           1", false},
      {"F30  123456789", false},
      {"X12 ABC#", false},
      {"", false},
      {"#", false},
      {"E-FILE RETURN HEADER", false},
      {std::string("\x00\x01\x02", 3), false},
  };
  // Leading blanks are skipped and a minus sign is accepted, so "   12" and "-0000001" count as
  // numbers other than zero. Text that does not begin with a number counts as zero, as "F30" does
  // despite its later digits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.header, IsHeaderLine(c.line));
  }
}

TEST(HeaderFieldsTest, FormAndScheduleNames) {
  struct Case {
    const char* line;
    const char* name;
  };
  //                 123456789012345678901234
  // clang-format off
  const Case forms[] = {
      {"00000001FRM   8863     1           1", "FRM8863"},
      {"00000001RET   1040     1           1", "RET1040"},
      {"00000001FRM   1099R    1           1", "FRM1099R"},
      {"00000001FRM   W-2      1           1", "FRMW-2"},
      {"00000001FRM   1 23     1           1", "FRM1 2"},  // two blanks: three characters
      {"00000001FRM   8", "FRM8"},                        // short line: nothing to count
      {"00000001FRM", "FRM"},
  };
  // clang-format on
  for (const Case& c : forms) {
    SCOPED_TRACE(c.line);
    // The length is five less the blanks found in positions 15 to 19, wherever they stand: "W-2"
    // with two blanks keeps three characters, and "1 23" with one inside and one after also keeps
    // three, losing its 3.
    EXPECT_EQ(c.name, FormName(c.line));
  }
  const Case schedules[] = {
      {"00000001SCH  A1040     1           1", "SCHA"},
      {"00000001SCH SE1040     1           1", "SCHSE"},
      {"00000001SCHEIC1040     1           1", "SCHEIC"},
      {"00000001SCH  11040     1           1", "SCH1"},
      {"00000001SCH", "SCH"},
  };
  for (const Case& c : schedules) {
    SCOPED_TRACE(c.line);
    // The schedule's name stands right-aligned in positions 12 to 14 and loses its leading blanks.
    // The form number follows at once from position 15, so "  11040" is schedule 1 of 1040, not
    // 11040.
    EXPECT_EQ(c.name, ScheduleName(c.line));
  }
}

TEST(HeaderFieldsTest, StatementFields) {
  //                       1         2         3
  //              123456789012345678901234567890
  const char* line = "00000001STM038 STM038 1.1883**SCHEDULE E PAGE 1";
  EXPECT_EQ("STM", RecordClass(line));
  EXPECT_EQ("STM038", StatementId(line));
  EXPECT_EQ("STM038", RecordId(line));
  // The digit is the character at position 23 less 48, the code of '0'; it is also the first
  // character of the ordering key, so 1.1883 gives 1.
  EXPECT_FLOAT_EQ(1, NumberingDigit(line));
  EXPECT_FLOAT_EQ(1.1883f, OrderingKey(line));
  EXPECT_FLOAT_EQ(0, NumberingDigit("00000001STM038 STM038 0.9999**"));
  EXPECT_FLOAT_EQ(0.9999f, OrderingKey("00000001STM038 STM038 0.9999**"));
  // A line too short for the digit reads the missing character as code 0.
  EXPECT_FLOAT_EQ(-48, NumberingDigit("00000001STM038"));
  EXPECT_FLOAT_EQ(0, OrderingKey("00000001STM038"));
  // A line that ends inside the id gives an empty string, not the part "STM0".
  EXPECT_EQ("", RecordId("00000001STM0"));
}

TEST(HeaderFieldsTest, CopyNumberAndPageDigit) {
  struct Case {
    std::string copy_field;
    float copy;
  };
  // clang-format off
  const Case cases[] = {
      {"1", 1},      {"2", 2},     {"   17", 17}, {"100000", 100000},
      {"100001", 1}, {"0", 1},     {"-3", 1},    {"", 1},
      {"X", 1},      {"0.5", 1},   {"2.5", 2.5f}, {"1E9", 1},
  };
  // clang-format on
  const std::string head = "00000001FRM   8863     2           ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copy_field);
    // The head is 35 characters long, so the copy field starts at position 36. Values from 1 to
    // 100000 are kept, fractions included, and anything else becomes copy 1: 100000 stays, 100001
    // does not.
    EXPECT_FLOAT_EQ(c.copy, CopyNumber(head + c.copy_field));
  }
  // The page digit is at position 24; the second line ends at 18 and so gives an empty string.
  EXPECT_EQ("2", PageDigit(head));
  EXPECT_EQ("", PageDigit("00000001FRM   8863"));
}

}  // namespace
}  // namespace mefgen

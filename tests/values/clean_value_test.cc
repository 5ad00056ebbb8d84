// CleanValue: how a printed value becomes element text, one row a case.
#include "mefgen/values/clean_value.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_names.h"

namespace mefgen {
namespace {

// Checks value cleaning from one set of rows, each pairing a printed value with the text expected
// for it. Both tests run on every row, so cleaning in place and assigning a cleaned copy must give
// the same result. The rows are grouped by rule, and some combine rules to fix how they interact,
// such as blanks around a run of zeros or a trailing minus after an escaped character.
struct CleanCase {
  const char* name;
  std::string printed;
  std::string written;
};

class CleanValueCase : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanValueCase, CleansThePrintedValue) {
  // CleanValue changes its argument, so it works on a copy of the row's text.
  std::string value = GetParam().printed;
  CleanValue(value);
  EXPECT_EQ(GetParam().written, value);
}

// The same, read from the printed text into a value that held another.
TEST_P(CleanValueCase, AssignsTheCleanedValue) {
  // Longer than any expected result, so leftover characters of the old value would show in the
  // comparison.
  std::string value = "an earlier value, longer than the room a short string has";
  AssignCleanValue(value, GetParam().printed);
  EXPECT_EQ(GetParam().written, value);
}

// A run of blanks inside the value shrinks to one, and blanks at either end go. A tab is ordinary
// text, so in "\t A" the blank is not a leading one. The last two rows put the first character
// that needs work at index 8, which would catch a mistake just past a block of eight.
INSTANTIATE_TEST_SUITE_P(
    Blanks, CleanValueCase,
    ::testing::Values(
        CleanCase{"inner_runs_and_trailing_blanks", "JOHN   Q    PUBLIC  ", "JOHN Q PUBLIC"},
        CleanCase{"only_blanks", "   ", ""}, CleanCase{"empty", "", ""},
        CleanCase{"leading_blanks", "  LEAD", "LEAD"},
        CleanCase{"tabs_stay", "A\tB\t", "A\tB\t"},  // only the blank is a blank
        CleanCase{"blank_after_a_tab_stays", "\t A", "\t A"},
        CleanCase{"plain_value_between_blanks", "  16493   ", "16493"},
        CleanCase{"run_after_eight_plain_characters", "ABCDEFGH  I", "ABCDEFGH I"},
        CleanCase{"reference_after_eight_plain_characters", "ABCDEFGH<", "ABCDEFGH&#60;"}),
    testing::NameFromCase());

// Just the lengths six and eleven turn into an empty value; seven and ten zeros stay. Blanks at
// the ends do not count, but "000 000" is seven characters with its inner blank and stays.
INSTANTIATE_TEST_SUITE_P(ZeroPlaceholders, CleanValueCase,
                         ::testing::Values(CleanCase{"six_zeros", "000000", ""},
                                           CleanCase{"six_zeros_after_a_blank", " 000000", ""},
                                           CleanCase{"six_zeros_before_blanks", "000000  ", ""},
                                           CleanCase{"eleven_zeros", "00000000000", ""},
                                           CleanCase{"seven_zeros_stay", "0000000", "0000000"},
                                           CleanCase{"ten_zeros_stay", "0000000000", "0000000000"},
                                           CleanCase{"one_zero_stays", "0", "0"},
                                           CleanCase{"zeros_with_a_blank_inside_stay", "000 000",
                                                     "000 000"}),
                         testing::NameFromCase());

// The ampersand, apostrophe and less-than sign become decimal references, while the greater-than
// sign and double quotes pass through.
INSTANTIATE_TEST_SUITE_P(
    CharacterReferences, CleanValueCase,
    ::testing::Values(CleanCase{"ampersand", "AT&T", "AT&#38;T"},
                      CleanCase{"apostrophe", "O'NEIL", "O&#39;NEIL"},
                      CleanCase{"less_than", "1<2", "1&#60;2"},
                      CleanCase{"greater_than_stays", "1>2", "1>2"},
                      CleanCase{"double_quotes_stay", "SAY \"HI\"", "SAY \"HI\""},
                      CleanCase{"inserted_references_are_not_escaped_again", "&&",
                                "&#38;&#38;"},  // what was inserted is not escaped again
                      CleanCase{"bytes_above_127_stay", "CAF\xE9", "CAF\xE9"}),
    testing::NameFromCase());

// The first character decides whether a trailing minus moves to the front: "1&-" starts with a
// digit and changes although no digit stands before its minus, while "$1,234-" stays. The last row
// shows that "000000-" is not taken for a zero placeholder.
INSTANTIATE_TEST_SUITE_P(
    TrailingMinus, CleanValueCase,
    ::testing::Values(CleanCase{"amount_between_blanks", "  1,234-  ", "-1,234"},
                      CleanCase{"amount", "120-", "-120"}, CleanCase{"minus_alone", "-", "-"},
                      CleanCase{"one_digit", "5-", "-5"},
                      CleanCase{"after_a_letter_stays", "A-", "A-"},
                      CleanCase{"after_a_dollar_sign_stays", "$1,234-", "$1,234-"},
                      CleanCase{"leading_minus_stays", "-5", "-5"},
                      CleanCase{"escaped_first_then_moved", "1&-",
                                "-1&#38;"},  // escaped first, then moved
                      CleanCase{"social_security_number_stays", "123-45-6789", "123-45-6789"},
                      CleanCase{"after_six_zeros", "000000-", "-000000"}),
    testing::NameFromCase());

}  // namespace
}  // namespace mefgen

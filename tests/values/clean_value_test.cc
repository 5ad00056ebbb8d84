// CleanValue: how a printed value becomes element text, one row a case.
#include "mefgen/values/clean_value.h"

#include <gtest/gtest.h>

#include <string>

namespace mefgen {
namespace {

struct CleanCase {
  std::string printed;
  std::string written;
};

class CleanValueCase : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanValueCase, CleansThePrintedValue) {
  std::string value = GetParam().printed;
  CleanValue(value);
  EXPECT_EQ(GetParam().written, value) << "printed: [" << GetParam().printed << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Blanks, CleanValueCase,
    ::testing::Values(CleanCase{"JOHN   Q    PUBLIC  ", "JOHN Q PUBLIC"}, CleanCase{"   ", ""},
                      CleanCase{"", ""}, CleanCase{"  LEAD", "LEAD"},
                      CleanCase{"A\tB\t", "A\tB\t"},  // only the blank is a blank
                      CleanCase{"\t A", "\t A"}));

INSTANTIATE_TEST_SUITE_P(ZeroPlaceholders, CleanValueCase,
                         ::testing::Values(CleanCase{"000000", ""}, CleanCase{" 000000", ""},
                                           CleanCase{"000000  ", ""}, CleanCase{"00000000000", ""},
                                           CleanCase{"0000000", "0000000"},
                                           CleanCase{"0000000000", "0000000000"},
                                           CleanCase{"0", "0"}, CleanCase{"000 000", "000 000"}));

INSTANTIATE_TEST_SUITE_P(
    CharacterReferences, CleanValueCase,
    ::testing::Values(CleanCase{"AT&T", "AT&#38;T"}, CleanCase{"O'NEIL", "O&#39;NEIL"},
                      CleanCase{"1<2", "1&#60;2"}, CleanCase{"1>2", "1>2"},
                      CleanCase{"SAY \"HI\"", "SAY \"HI\""},
                      CleanCase{"&&", "&#38;&#38;"},  // what was inserted is not escaped again
                      CleanCase{"CAF\xE9", "CAF\xE9"}));

INSTANTIATE_TEST_SUITE_P(
    TrailingMinus, CleanValueCase,
    ::testing::Values(CleanCase{"  1,234-  ", "-1,234"}, CleanCase{"120-", "-120"},
                      CleanCase{"-", "-"}, CleanCase{"5-", "-5"}, CleanCase{"A-", "A-"},
                      CleanCase{"$1,234-", "$1,234-"}, CleanCase{"-5", "-5"},
                      CleanCase{"1&-", "-1&#38;"},  // escaped first, then moved
                      CleanCase{"123-45-6789", "123-45-6789"}, CleanCase{"000000-", "-000000"}));

}  // namespace
}  // namespace mefgen

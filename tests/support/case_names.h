// Names of value-parameterized tests taken from their case tables, so that
// every test says which case it runs and keeps its name from build to build.
#ifndef MEFGEN_TESTS_SUPPORT_CASE_NAMES_H_
#define MEFGEN_TESTS_SUPPORT_CASE_NAMES_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace mefgen::testing {

// The text as a test name: letters and digits kept, every run of other
// characters one '_' ("a value 0 is written" gives a_value_0_is_written).
std::string CaseName(std::string_view text);

// The name generator of INSTANTIATE_TEST_SUITE_P for cases with a `name`
// member, or cases that are a name.
struct NameFromCase {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    if constexpr (std::is_convertible_v<Case, std::string_view>) {
      return CaseName(info.param);
    } else {
      return CaseName(info.param.name);
    }
  }
};

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_SUPPORT_CASE_NAMES_H_

// Names of value-parameterized tests (see case_names.h).
#include "tests/support/case_names.h"

namespace mefgen::testing {

// Holds each '_' back until another kept character follows, so none starts or ends the name: "(a)
// b!" gives a_b, and "!?" gives an empty name.
std::string CaseName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (char c : text) {
    const bool letter_or_digit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += c;
  }
  return name;
}

}  // namespace mefgen::testing

// Comparisons of whole texts: line by line, naming the first line that
// differs, and against the golden files under tests/data.
#ifndef MEFGEN_TESTS_SUPPORT_GOLDEN_H_
#define MEFGEN_TESTS_SUPPORT_GOLDEN_H_

#include <string>

namespace mefgen::testing {

// Compares two texts line by line and names the first line that differs,
// with both versions made visible (CR shown as \r); empty when they agree.
std::string FirstDifference(const std::string& expected, const std::string& actual);

// The bytes of the file tests/data/<relative>; empty when there is none.
std::string ReadTestData(const std::string& relative);

// Compares `actual` byte for byte with the golden file tests/data/<relative>.
// With the variable MEFGEN_UPDATE_GOLDEN set the file is written instead
// (review the diff before committing it).
void ExpectGolden(const std::string& relative, const std::string& actual);

// The same for a golden file anywhere in the checkout, named by its path.
void ExpectGoldenFile(const std::string& path, const std::string& actual);

// The same for a final screen: the program writes it with LF line ends, the
// golden file keeps CR LF.
void ExpectGoldenScreen(const std::string& relative, const std::string& screen);

}  // namespace mefgen::testing

#define EXPECT_SAME_TEXT(expected, actual) \
  EXPECT_EQ("", ::mefgen::testing::FirstDifference((expected), (actual)))

#endif  // MEFGEN_TESTS_SUPPORT_GOLDEN_H_

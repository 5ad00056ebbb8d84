// Comparisons of whole texts (see golden.h).
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/fixture.h"

namespace mefgen::testing {

namespace {

// Compares whole texts and golden files, and reports the first differing line instead of printing
// both texts. The Expect functions share one path: if MEFGEN_UPDATE_GOLDEN is set they write the
// file and return without comparing; otherwise they require the file, read its bytes and hand both
// texts to EXPECT_SAME_TEXT, which expects FirstDifference to return an empty string. The screen
// variant also converts line ends, adding CR when writing and dropping it when reading.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c == '\r') {
      line += "\\r";
    } else {
      line += c;
    }
  }
  // Text after the last LF still counts as a line, so "a" and "a\n" both give one line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string TestDataPath(const std::string& relative) {
  return SourceDir() + "/tests/data/" + relative;
}

// Writes the golden file at `path` when asked to; true when it did.
bool UpdateGoldenFile(const std::string& path, const std::string& content) {
  // The variable's presence decides, not its value, so even an empty one makes the tests write.
  if (std::getenv("MEFGEN_UPDATE_GOLDEN") == nullptr) return false;
  std::ofstream(path, std::ios::binary) << content;
  return true;
}

bool UpdateGolden(const std::string& relative, const std::string& content) {
  return UpdateGoldenFile(TestDataPath(relative), content);
}

std::string WithoutCr(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c != '\r') result.push_back(c);
  }
  return result;
}

std::string WithCrLf(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') result.push_back('\r');
    result.push_back(c);
  }
  return result;
}

}  // namespace

std::string FirstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return std::string();
  std::vector<std::string> want = SplitLines(expected);
  std::vector<std::string> got = SplitLines(actual);
  size_t n = std::max(want.size(), got.size());
  for (size_t i = 0; i < n; ++i) {
    // The shorter text gets a placeholder, so a missing line is told apart from an empty one.
    std::string a = i < want.size() ? want[i] : "<no line>";
    std::string b = i < got.size() ? got[i] : "<no line>";
    if (a != b) {
      return "line " + std::to_string(i + 1) + " differs\n  expected: " + a + "\n  actual:   " + b;
    }
  }
  // Reached when the texts are unequal but split into the same lines, as "a" and "a\n" do.
  return "texts differ in their final line end";
}

std::string ReadTestData(const std::string& relative) {
  std::ifstream in(TestDataPath(relative), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void ExpectGolden(const std::string& relative, const std::string& actual) {
  if (UpdateGolden(relative, actual)) return;
  // Checked first because ReadTestData gives an empty text for a missing file, which would look
  // like an ordinary difference.
  ASSERT_TRUE(std::filesystem::exists(TestDataPath(relative)))
      << "missing golden file " << relative;
  EXPECT_SAME_TEXT(ReadTestData(relative), actual) << "golden file tests/data/" << relative;
}

void ExpectGoldenFile(const std::string& path, const std::string& actual) {
  if (UpdateGoldenFile(path, actual)) return;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "missing golden file " << path;
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_SAME_TEXT(expected.str(), actual) << "golden file " << path;
}

void ExpectGoldenScreen(const std::string& relative, const std::string& screen) {
  if (UpdateGolden(relative, WithCrLf(screen))) return;
  ASSERT_TRUE(std::filesystem::exists(TestDataPath(relative)))
      << "missing golden file " << relative;
  EXPECT_SAME_TEXT(WithoutCr(ReadTestData(relative)), screen)
      << "golden file tests/data/" << relative;
}

}  // namespace mefgen::testing

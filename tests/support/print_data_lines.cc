// Print-data lines for the tests' small returns (see print_data_lines.h).
#include "tests/support/print_data_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/fixture.h"

namespace mefgen::testing {

std::string StatementHeader(const std::string& id, const std::string& key,
                            const std::string& flag) {
  return "00000001" + id + " " + id + " " + key + flag;
}

std::string DataLine(const std::vector<std::pair<int, std::string>>& texts) {
  std::string line = "D";
  for (const auto& [position, text] : texts) {
    const size_t at = static_cast<size_t>(position) + 14;
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
  }
  return line;
}

std::string LastDataLine(const std::vector<std::pair<int, std::string>>& texts) {
  return DataLine(texts) + "#";
}

void ExpectGolden(const std::string& golden, const std::string& actual) {
  ExpectGoldenFile(SourceDir() + "/tests/data/" + golden, actual);
}

void ExpectGoldenFile(const std::string& path, const std::string& actual) {
  if (std::getenv("MEFGEN_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "missing golden file " << path;
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_SAME_TEXT(expected.str(), actual) << "golden file " << path;
}

}  // namespace mefgen::testing

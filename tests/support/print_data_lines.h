// Print-data lines for the tests' small returns: statement header lines and
// statement data lines with texts at script positions.
#ifndef MEFGEN_TESTS_SUPPORT_PRINT_DATA_LINES_H_
#define MEFGEN_TESTS_SUPPORT_PRINT_DATA_LINES_H_

#include <string>
#include <utility>
#include <vector>

namespace mefgen::testing {

// A statement's header line: its id at 9-14 and 16-21, the ordering key at
// 23-28 (whose first digit is the numbering digit), the joining flag at 29-30.
std::string StatementHeader(const std::string& id, const std::string& key = "1.0000",
                            const std::string& flag = "**");

// A statement data line with texts at script positions (position p is
// character p + 15). The leading "D" keeps it a content line.
std::string DataLine(const std::vector<std::pair<int, std::string>>& texts);

// The last data line of a page, which carries the closing mark.
std::string LastDataLine(const std::vector<std::pair<int, std::string>>& texts);

// Compares `actual` with the golden file tests/data/<golden>. With the
// variable MEFGEN_UPDATE_GOLDEN set the file is written instead (review the
// diff before committing it).
void ExpectGolden(const std::string& golden, const std::string& actual);

// The same for a golden file anywhere in the checkout, named by its path.
void ExpectGoldenFile(const std::string& path, const std::string& actual);

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_SUPPORT_PRINT_DATA_LINES_H_

// Print-data lines for the tests' small returns, laid out by the host's
// positions: header lines of pages and statements, field lines, and
// statement data lines with texts at script positions.
#ifndef MEFGEN_TESTS_SUPPORT_PRINT_DATA_LINES_H_
#define MEFGEN_TESTS_SUPPORT_PRINT_DATA_LINES_H_

#include <string>
#include <utility>
#include <vector>

namespace mefgen::testing {

// The text filled with blanks to `width` characters (never cut).
std::string PadTo(std::string text, size_t width);

// A page of a form, return or schedule: the record identity at positions
// 9-19 ("FRM   8863", "SCH  A1040", "RET   1040"), the page digit at 24, the
// copy number from 36. A class alone ("SUM", "ATH", "PMT") is a page of
// that class.
std::string PageHeader(const std::string& identity, char page = '1', const std::string& copy = "1");
inline std::string ClassHeader(const std::string& record_class) { return PageHeader(record_class); }

// A form or return page ("FRM", "8863"): the form number left-aligned at 15-19.
std::string FormHeader(const std::string& record_class, const std::string& form, char page = '1',
                       int copy = 1);

// A schedule page of Form 1040 ("E" gives "SCH  E1040"): the code
// right-aligned at 12-14.
std::string ScheduleHeader(const std::string& code, int copy = 1);

// A statement page: the statement id at 9-14 and as record id at 16-21, the
// ordering key at 23-28 (its first character the numbering digit), the
// joining flag at 29-30 ("**" separate lines, "*1" joined), then the title.
std::string StatementHeader(const std::string& id, const std::string& key = "1.0000",
                            const std::string& flag = "**", const std::string& title = "");

// A field line: the number from position 2, the value from position 6 (from
// 7 for numbers from 1000 on).
std::string Field(int number, const std::string& value);

// A statement data line with texts at script positions (position p is
// character p + 15). The leading "D" keeps it a content line.
std::string DataLine(const std::vector<std::pair<int, std::string>>& texts);

// The last data line of a page, which carries the closing mark.
std::string LastDataLine(const std::vector<std::pair<int, std::string>>& texts);

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_SUPPORT_PRINT_DATA_LINES_H_

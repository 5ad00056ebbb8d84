// The identifying fields of a print-data header line, read by their fixed
// character positions, and the kinds of print-data line.
#ifndef MEFGEN_COMMON_HEADER_FIELDS_H_
#define MEFGEN_COMMON_HEADER_FIELDS_H_

#include <string>
#include <string_view>

namespace mefgen {

// A header line is one whose leading number is not 0.
bool IsHeaderLine(std::string_view line);

// clang-format off
std::string RecordClass(std::string_view line);     // positions 9-11
std::string StatementId(std::string_view line);     // positions 9-14
std::string RecordId(std::string_view line);        // positions 16-21
// clang-format on
// FRM/RET: the class and the left-aligned form number, trailing blanks off.
std::string FormName(std::string_view line);
// SCH: the class and the right-aligned schedule code, leading blanks off.
std::string ScheduleName(std::string_view line);
// Position 36 on; a value above 100000 or below 1 counts as 1.
float CopyNumber(std::string_view line);
// clang-format off
std::string PageDigit(std::string_view line);       // position 24
// clang-format on
// The character code at position 23 minus 48.
float NumberingDigit(std::string_view line);
// The number read from positions 23-28.
float OrderingKey(std::string_view line);

}  // namespace mefgen

#endif  // MEFGEN_COMMON_HEADER_FIELDS_H_

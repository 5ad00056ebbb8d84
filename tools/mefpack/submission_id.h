// Submission IDs: 20 characters, the EFIN (6 digits), the processing year (4
// digits) and day of that year (3 digits, 001-366), then 7 random lower-case
// letters or digits; the schema pattern is [0-9]{13}[a-z0-9]{7}.
#ifndef MEFGEN_TOOLS_MEFPACK_SUBMISSION_ID_H_
#define MEFGEN_TOOLS_MEFPACK_SUBMISSION_ID_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/mefpack/processing_date.h"

inline constexpr size_t kSubmissionIdLength = 20;
inline constexpr size_t kSubmissionIdPrefixLength = 13;
inline constexpr char kSubmissionIdPattern[] = "[0-9]{13}[a-z0-9]{7}";

// Fills `size` bytes at `out` with random bytes; false when it could not.
using RandomSource = std::function<bool(unsigned char* out, size_t size)>;

// The system's random source (getrandom).
bool SystemRandomBytes(unsigned char* out, size_t size);

// True when `text` matches [0-9]{13}[a-z0-9]{7}.
bool IsSubmissionId(std::string_view text);

// The first 13 characters: the EFIN, the year and the day of the year of `date`.
std::string SubmissionIdPrefix(std::string_view efin, const CalendarDate& date);

// `prefix` and 7 characters drawn evenly from [a-z0-9], or nothing when the
// random source failed.
std::optional<std::string> RandomSubmissionId(std::string_view prefix, const RandomSource& random);

#endif  // MEFGEN_TOOLS_MEFPACK_SUBMISSION_ID_H_

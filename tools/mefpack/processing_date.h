// Calendar dates as the package uses them: the processing date of a Submission
// ID (year and day of the year) and the YYYY-MM-DD dates of the tax period.
#ifndef MEFGEN_TOOLS_MEFPACK_PROCESSING_DATE_H_
#define MEFGEN_TOOLS_MEFPACK_PROCESSING_DATE_H_

#include <optional>
#include <string>
#include <string_view>

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// A date written YYYY-MM-DD that exists in the Gregorian calendar, with a year
// from 1000 to 9999; nothing otherwise.
std::optional<CalendarDate> ParseIsoDate(std::string_view text);

// Today in the local time zone.
CalendarDate LocalToday();

// 1 for 1 January up to 365 or 366 for 31 December.
int DayOfYear(const CalendarDate& date);

// True when `text` is exactly `count` ASCII digits.
bool IsDigits(std::string_view text, size_t count);

#endif  // MEFGEN_TOOLS_MEFPACK_PROCESSING_DATE_H_

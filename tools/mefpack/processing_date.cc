// Reads, checks and counts calendar dates.
#include "tools/mefpack/processing_date.h"

#include <time.h>

namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Expects digits only and does not guard against overflow; its callers pass at most four.
int NumberOf(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

bool IsDigits(std::string_view text, size_t count) {
  if (text.size() != count) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<CalendarDate> ParseIsoDate(std::string_view text) {
  // The length test comes first so that text[4] and text[7] exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!IsDigits(text.substr(0, 4), 4) || !IsDigits(text.substr(5, 2), 2) ||
      !IsDigits(text.substr(8, 2), 2))
    return std::nullopt;
  CalendarDate date{NumberOf(text.substr(0, 4)), NumberOf(text.substr(5, 2)),
                    NumberOf(text.substr(8, 2))};
  // The month range must be tested before DaysInMonth is called. 2023-02-29 fails on the day,
  // 2024-02-29 passes.
  if (date.year < 1000 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month))
    return std::nullopt;
  return date;
}

CalendarDate LocalToday() {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// 2024-03-01 gives 1 + 31 + 29 = 61.
int DayOfYear(const CalendarDate& date) {
  int day = date.day;
  for (int month = 1; month < date.month; ++month) day += DaysInMonth(date.year, month);
  return day;
}

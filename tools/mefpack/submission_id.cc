// Forms Submission IDs and draws their random part.
#include "tools/mefpack/submission_id.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
// Less one for the terminating NUL, which gives 36.
constexpr unsigned kAlphabetSize = sizeof kAlphabet - 1;
// Bytes from this value up are drawn again, so that every character of the
// alphabet is equally likely (252 = 7 * 36).
constexpr unsigned kEvenLimit = 256 - 256 % kAlphabetSize;
constexpr size_t kRandomLength = kSubmissionIdLength - kSubmissionIdPrefixLength;

bool IsIdCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

// getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes on
// until `size` bytes are filled. On false the buffer may be partly written.
bool SystemRandomBytes(unsigned char* out, size_t size) {
  while (size > 0) {
    ssize_t got = getrandom(out, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// Checks form only: digits in the prefix, then lower-case letters or digits. Whether the day of
// the year is possible is not looked at.
bool IsSubmissionId(std::string_view text) {
  if (text.size() != kSubmissionIdLength) return false;
  if (!IsDigits(text.substr(0, kSubmissionIdPrefixLength), kSubmissionIdPrefixLength)) return false;
  for (char c : text.substr(kSubmissionIdPrefixLength))
    if (!IsIdCharacter(c)) return false;
  return true;
}

// EFIN 123456 on 2024-03-01 gives "1234562024061". The zero padding keeps the length fixed, which
// IsSubmissionId relies on.
std::string SubmissionIdPrefix(std::string_view efin, const CalendarDate& date) {
  char year_and_day[16];
  std::snprintf(year_and_day, sizeof year_and_day, "%04d%03d", date.year % 10000, DayOfYear(date));
  return std::string(efin) + year_and_day;
}

// Draws 16 bytes at a time until enough are accepted; a failing source ends it with nothing, never
// a short ID.
std::optional<std::string> RandomSubmissionId(std::string_view prefix, const RandomSource& random) {
  std::string id(prefix);
  while (id.size() < prefix.size() + kRandomLength) {
    unsigned char bytes[16];
    if (!random(bytes, sizeof bytes)) return std::nullopt;
    for (unsigned char byte : bytes) {
      // Byte 37 gives 'b' (37 % 36 = 1); byte 252 would give 'a' once more than the other
      // characters get their turn, so it is skipped.
      if (byte >= kEvenLimit) continue;
      id.push_back(kAlphabet[byte % kAlphabetSize]);
      if (id.size() == prefix.size() + kRandomLength) break;
    }
  }
  return id;
}

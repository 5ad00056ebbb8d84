// Clean-up of a printed value (see clean_value.h).
#include "mefgen/values/clean_value.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace mefgen {

namespace {

// Eleven and six zeros are what the host prints for an empty SSN or date.
[[gnu::always_inline]] inline bool IsZeroPlaceholder(std::string_view value) {
  return value == "00000000000" || value == "000000";
}

bool NeedsReference(char c) { return c == '&' || c == '\'' || c == '<'; }

// What the clean-up looks for in a character, one bit each, so that one
// look-up a character finds both.
constexpr uint8_t kBlankBit = 1;
constexpr uint8_t kReferenceBit = 2;

constexpr std::array<uint8_t, 256> MakeCharacterBits() {
  std::array<uint8_t, 256> bits{};
  bits[' '] = kBlankBit;
  for (char c : {'&', '\'', '<'}) bits[static_cast<unsigned char>(c)] = kReferenceBit;
  return bits;
}
constexpr std::array<uint8_t, 256> kCharacterBits = MakeCharacterBits();

// The trailing minus of a number goes to the front.
[[gnu::always_inline]] inline void MoveTrailingMinus(std::string& value) {
  if (value.size() > 1 && value[0] >= '0' && value[0] <= '9' && value.back() == '-') {
    value.pop_back();
    value.insert(value.begin(), '-');
  }
}

// AssignCleanValue for any value: characters [start, end) of `printed`, its
// blanks at either end left out already.
[[gnu::noinline]] void AssignCleanValueInFull(std::string& value, std::string_view printed,
                                              size_t start, size_t end) {
  auto bits_at = [&printed](size_t i) {
    return kCharacterBits[static_cast<unsigned char>(printed[i])];
  };
  uint8_t seen = 0;
  uint8_t blank_after_blank = 0;
  uint8_t previous = 0;
  for (size_t i = start; i < end; ++i) {
    const uint8_t bits = bits_at(i);
    blank_after_blank |= bits & previous;
    previous = bits & kBlankBit;
    seen |= bits;
  }
  const bool runs = blank_after_blank != 0;
  const bool references = (seen & kReferenceBit) != 0;
  // A value that is only a place-holder of zeros, after its blanks are dealt
  // with, is no value (a value with a run of blanks keeps a blank, so it is
  // none).
  if (!runs && IsZeroPlaceholder(printed.substr(start, end - start))) {
    value.clear();
    return;
  }
  if (printed.data() == value.data()) {
    value.resize(end);
    if (start > 0) value.erase(0, start);
  } else {
    value.clear();
    value.append(printed.data() + start, end - start);
  }
  if (runs) {
    size_t kept = 0;
    for (size_t i = 0; i < value.size(); ++i) {
      if (kept > 0 && value[i] == ' ' && value[kept - 1] == ' ') continue;
      value[kept++] = value[i];
    }
    value.resize(kept);
  }

  if (references) {
    std::string escaped;
    escaped.reserve(value.size() + 16);
    for (char c : value) {
      if (NeedsReference(c)) {
        escaped += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
      } else {
        escaped += c;
      }
    }
    value.swap(escaped);
  }
  MoveTrailingMinus(value);
}

}  // namespace

void CleanValue(std::string& value) { AssignCleanValue(value, value); }

void AssignCleanValue(std::string& value, std::string_view printed) {
  const char* text = printed.data();
  size_t end = printed.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  size_t start = 0;
  while (start < end && text[start] == ' ') ++start;
  if (start == end) {
    value.clear();
    return;
  }
  // Every run of blanks becomes one blank; leading blanks go. Most values
  // hold no blank and nothing to escape, and are no view of the value
  // itself: they are copied as they are. Any other is cleaned in full.
  auto plain_at = [text](size_t i) { return kCharacterBits[static_cast<unsigned char>(text[i])]; };
  size_t plain = start;
  while (plain + 4 <= end &&
         (plain_at(plain) | plain_at(plain + 1) | plain_at(plain + 2) | plain_at(plain + 3)) == 0) {
    plain += 4;
  }
  while (plain < end && plain_at(plain) == 0) ++plain;
  if (plain != end || text == value.data()) {
    AssignCleanValueInFull(value, printed, start, end);
    return;
  }
  const std::string_view kept(text + start, end - start);
  if (IsZeroPlaceholder(kept)) {
    value.clear();
    return;
  }
  if (kept.back() == '-') {
    AssignCleanValueInFull(value, printed, start, end);  // the minus may move
    return;
  }
  value.clear();
  value.append(kept);
}

}  // namespace mefgen

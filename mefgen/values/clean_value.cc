// Clean-up of a printed value (see clean_value.h).
#include "mefgen/values/clean_value.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace mefgen {

namespace {

// Eleven and six zeros are what the host prints for an empty SSN or date.
bool IsZeroPlaceholder(std::string_view value) {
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

}  // namespace

void CleanValue(std::string& value) {
  if (value.empty()) return;
  size_t end = value.size();
  while (end > 0 && value[end - 1] == ' ') --end;

  // Every run of blanks becomes one blank; leading blanks go. One pass finds
  // out whether anything needs to move and whether a reference is needed.
  size_t start = 0;
  while (start < end && value[start] == ' ') ++start;
  uint8_t seen = 0;
  uint8_t blank_after_blank = 0;
  uint8_t previous = 0;
  for (size_t i = start; i < end; ++i) {
    const uint8_t bits = kCharacterBits[static_cast<unsigned char>(value[i])];
    blank_after_blank |= bits & previous;
    previous = bits & kBlankBit;
    seen |= bits;
  }
  const bool runs = blank_after_blank != 0;
  const bool references = (seen & kReferenceBit) != 0;
  if (runs) {
    size_t kept = start;
    for (size_t i = start; i < end; ++i) {
      if (kept > start && value[i] == ' ' && value[kept - 1] == ' ') continue;
      value[kept++] = value[i];
    }
    end = kept;
  }
  // A value that is only a place-holder of zeros, after its blanks are dealt
  // with, is no value.
  if (start == end || IsZeroPlaceholder(std::string_view(value).substr(start, end - start))) {
    value.clear();
    return;
  }
  value.resize(end);
  if (start > 0) value.erase(0, start);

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

  if (value.size() > 1 && value[0] >= '0' && value[0] <= '9' && value.back() == '-') {
    value.pop_back();
    value.insert(value.begin(), '-');
  }
}

}  // namespace mefgen

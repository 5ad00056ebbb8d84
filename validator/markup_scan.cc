// Scans the raw bytes of a return for what must be refused before parsing.
#include "validator/markup_scan.h"

#include <cstddef>

namespace mefvalidate {

namespace {

struct EncodingMark {
  std::string_view first_bytes;
  const char* encoding;
};

// The first bytes by which libxml2 recognises an encoding on its own. Longer
// marks come before their prefixes (FF FE 00 00 before FF FE).
// clang-format off
constexpr EncodingMark kWideEncodingMarks[] = {
    {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32"},
    {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32"},
    {std::string_view("\x00\x00\x00\x3C", 4), "UTF-32"},
    {std::string_view("\x3C\x00\x00\x00", 4), "UTF-32"},
    {std::string_view("\xFE\xFF", 2),         "UTF-16"},
    {std::string_view("\xFF\xFE", 2),         "UTF-16"},
    {std::string_view("\x00\x3C\x00\x3F", 4), "UTF-16"},
    {std::string_view("\x3C\x00\x3F\x00", 4), "UTF-16"},
    {std::string_view("\x4C\x6F\xA7\x94", 4), "EBCDIC"},
};
// clang-format on

// Walks the bytes keeping the line number as libxml2 counts it: LF, CR LF and
// a lone CR each end one line.
struct Cursor {
  std::string_view bytes;
  size_t pos = 0;
  int line = 1;

  bool AtEnd() const { return pos >= bytes.size(); }
  bool LookingAt(std::string_view text) const { return bytes.substr(pos, text.size()) == text; }
  void Step() {
    char c = bytes[pos++];
    if (c == '\n' || (c == '\r' && (AtEnd() || bytes[pos] != '\n'))) ++line;
  }
  // Moves past the next `end`, or to the end of the bytes.
  void SkipPast(std::string_view end) {
    while (!AtEnd() && !LookingAt(end)) Step();
    for (size_t i = 0; i < end.size() && !AtEnd(); ++i) Step();
  }
};

// Counts the attributes of the start tag the cursor is in (just after '<') by
// its '=' signs outside quoted values, and leaves the cursor after its '>'.
// Returns early once the count passes `max_attributes`.
int CountAttributes(Cursor& cursor, int max_attributes) {
  int count = 0;
  char quote = 0;
  while (!cursor.AtEnd()) {
    char c = cursor.bytes[cursor.pos];
    cursor.Step();
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '=') {
      if (++count > max_attributes) return count;
    } else if (c == '>') {
      break;
    }
  }
  return count;
}

}  // namespace

std::optional<std::string> WideEncodingOf(std::string_view bytes) {
  for (const EncodingMark& mark : kWideEncodingMarks) {
    if (bytes.substr(0, mark.first_bytes.size()) == mark.first_bytes) return mark.encoding;
  }
  return std::nullopt;
}

std::optional<int> LineOfCrowdedStartTag(std::string_view bytes, int max_attributes) {
  Cursor cursor{bytes};
  while (!cursor.AtEnd()) {
    if (cursor.bytes[cursor.pos] != '<') {
      cursor.Step();
      continue;
    }
    cursor.Step();
    if (cursor.LookingAt("!--")) {
      cursor.SkipPast("-->");
    } else if (cursor.LookingAt("![CDATA[")) {
      cursor.SkipPast("]]>");
    } else if (cursor.LookingAt("?")) {
      cursor.SkipPast("?>");
    } else if (cursor.LookingAt("!") || cursor.LookingAt("/")) {
      cursor.SkipPast(">");
    } else {
      int line = cursor.line;
      if (CountAttributes(cursor, max_attributes) > max_attributes) return line;
    }
  }
  return std::nullopt;
}

}  // namespace mefvalidate

// What a mapping-script line is, told by its first two characters (compared
// exactly), and the name a directive line carries from its third character.
// Every part of the run that reads script lines asks here.
#ifndef MEFGEN_COMMON_SCRIPT_LINE_KIND_H_
#define MEFGEN_COMMON_SCRIPT_LINE_KIND_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace mefgen {

enum class LineKind : char {
  kElement,        // a first character code above 64: the line is an element name
  kAttribute,      // "&a" + attribute name; the next line is its value
  kBoolean,        // "&b" + element name; a "true" and a "false" spec follow
  kGroupStart,     // "&c" + element name
  kGroupEnd,       // "&e" + element name
  kEnd,            // "&f": the end line (a loaded script ends only at exactly "&f")
  kInclude,        // "&g"
  kNoValue,        // "&n": an ignored line, or the value spec that gives no value
  kReference,      // "&r" + document name or field number (an attribute's value)
  kCrossDocument,  // "&x" + class + field number (a value spec)
  kOther,          // anything else: a field number, a literal, a blank line
};

inline LineKind KindOf(std::string_view line) {
  if (line.empty()) return LineKind::kOther;
  if (static_cast<unsigned char>(line[0]) > 64) return LineKind::kElement;
  if (line[0] != '&' || line.size() < 2) return LineKind::kOther;
  switch (line[1]) {
    case 'a':
      return LineKind::kAttribute;
    case 'b':
      return LineKind::kBoolean;
    case 'c':
      return LineKind::kGroupStart;
    case 'e':
      return LineKind::kGroupEnd;
    case 'f':
      return LineKind::kEnd;
    case 'g':
      return LineKind::kInclude;
    case 'n':
      return LineKind::kNoValue;
    case 'r':
      return LineKind::kReference;
    case 'x':
      return LineKind::kCrossDocument;
    default:
      return LineKind::kOther;
  }
}

// The second character of a directive line of each kind, in the order of
// LineKind; 0 for the two kinds that are no directive.
constexpr char kDirectiveCodes[] = {0, 'a', 'b', 'c', 'e', 'f', 'g', 'n', 'r', 'x', 0};
static_assert(sizeof kDirectiveCodes == static_cast<size_t>(LineKind::kOther) + 1);

// KindOf(line) == kind, asked of a kind known where it is asked: a
// directive kind is told from the line's first two characters alone.
inline bool IsKind(std::string_view line, LineKind kind) {
  if (kind == LineKind::kElement || kind == LineKind::kOther) return KindOf(line) == kind;
  return line.size() >= 2 && line[0] == '&' && line[1] == kDirectiveCodes[static_cast<int>(kind)];
}

// The line that ends a script file when it is read: exactly "&f".
inline bool IsEndLine(std::string_view line) { return line == "&f"; }

// The name a directive line carries: its characters from the third on
// ("&cExampleGrp" gives "ExampleGrp"). Trailing blanks stay part of it.
inline std::string_view LineNameView(std::string_view line) {
  return line.size() > 2 ? line.substr(2) : std::string_view();
}
inline std::string LineName(std::string_view line) { return std::string(LineNameView(line)); }

inline std::string GroupStartLine(std::string_view name) { return "&c" + std::string(name); }
inline std::string GroupEndLine(std::string_view name) { return "&e" + std::string(name); }

}  // namespace mefgen

#endif  // MEFGEN_COMMON_SCRIPT_LINE_KIND_H_

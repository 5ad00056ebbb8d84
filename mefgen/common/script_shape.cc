// The shape of a form script as the walk reads it (see script_shape.h).
#include "mefgen/common/script_shape.h"

#include "mefgen/common/text_rules.h"

namespace mefgen {

const char* GroupStopReason(GroupStop stop) {
  switch (stop) {
    case GroupStop::kTooDeep:
      // The word "four" is fixed text and must change together with kMaxGroupLevel.
      return "groups nest deeper than four levels.";
    case GroupStop::kIgnoredLine:
      return "\"&n\" is not allowed inside a group.";
    default:
      return "cannot be interpreted inside a group.";
  }
}

FallbackBlock FallbackBlockAt(const ScriptLines& script, long start,
                              std::string_view included_line0) {
  if (!StartsWith(included_line0, "&") && script.Line(start) == included_line0) {
    return {start + 2, true};  // a simple element and its value spec
  }
  const std::string name = LineName(included_line0);
  if (LineName(script.Line(start)) != name) return {start, true};
  const std::string end_line = GroupEndLine(name);
  long line = start;
  // Nesting is not counted: the first line equal to the end line closes the block.
  while (script.Line(line) != end_line) {
    line += 1;
    if (line > script.lastScriptLine) return {line, false};
  }
  return {line + 1, true};
}

std::string LiteralText(std::string_view spec) {
  // Positions count from 1: "Paid" with its quotes has 6 characters, so 4 are taken from position
  // 2. The last character is dropped unchecked.
  return Mid(spec, 2, static_cast<long>(spec.size()) - 2);
}

CrossDocumentClass CrossDocumentClassOf(std::string_view spec) {
  const std::string cls = Mid(spec, 3, 3);
  if (cls == "RET") return CrossDocumentClass::kReturn;
  if (cls == "ATH") return CrossDocumentClass::kAttachment;
  if (cls == "PMT") return CrossDocumentClass::kPayment;
  if (cls == "SUM") return CrossDocumentClass::kSummary;
  return CrossDocumentClass::kUnknown;
}

// For "&xRET120" this reads 120.
float CrossDocumentField(std::string_view spec) { return ReadNumber(Mid(spec, 6)); }

}  // namespace mefgen

// The shape of a statement script as the statement walk reads it: entries of
// three lines, container lines between them, where the walk of a data line
// starts and what the look-ahead of a container does with a line. The
// statement writer walks with these; the script checker checks with them.
#ifndef MEFGEN_COMMON_STATEMENT_SHAPE_H_
#define MEFGEN_COMMON_STATEMENT_SHAPE_H_

#include <string_view>

#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/script_lines.h"

namespace mefgen {

// A field entry is the element name, the first and the last position; a
// checkbox entry is "&b" + the element name, the "true" and the "false" box.
constexpr long kStatementEntryLines = 3;

// A statement written as a document of its own is walked from line 1; line 0
// is its document line.
constexpr long kOwnDocumentWalkStart = 1;

// An embedded statement whose line 0 begins "&c" wraps each data line in that
// element and is walked from line 1; without it, from line 0.
inline bool HasWrapperLine(const ScriptLines& script) {
  return IsKind(script.Line(0), LineKind::kGroupStart);
}
inline long EmbeddedWalkStart(const ScriptLines& script) { return HasWrapperLine(script) ? 1 : 0; }

// The walk of a statement written as its own document comes back to the
// script's last line to close the document element, so it needs a line
// after line 0.
inline bool HasClosingLine(const ScriptLines& script) { return script.lastScriptLine >= 1; }

// The reason the run ends with for a statement script without one.
constexpr const char* kNoClosingLineReason = "statement script has no closing line.";

// What the look-ahead of the container named `name` does with a line.
enum class ContainerProbeStep {
  kNestedStart,  // a nested container start: passed over
  kOwnEnd,       // the container's own end line: the look-ahead ends
  kOtherEnd,     // the end line of a nested container: passed over
  kEntry,        // anything else is read as an entry
};

inline ContainerProbeStep ContainerProbeStepOf(std::string_view line, std::string_view name) {
  if (IsKind(line, LineKind::kGroupStart)) return ContainerProbeStep::kNestedStart;
  if (IsKind(line, LineKind::kGroupEnd)) {
    return line.substr(2) == name ? ContainerProbeStep::kOwnEnd : ContainerProbeStep::kOtherEnd;
  }
  return ContainerProbeStep::kEntry;
}

}  // namespace mefgen

#endif  // MEFGEN_COMMON_STATEMENT_SHAPE_H_

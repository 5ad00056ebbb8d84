// What the checker reports (see finding.h).
#include "tools/hsscheck/finding.h"

#include <utility>

namespace mefgen::hsscheck {

// Formats findings as text and collects them. ScriptReport's methods append to the vector the
// report points to, which is why they can be const, and convert the script line there, so
// FormatFinding prints the stored number unchanged.
std::string FormatFinding(const Finding& finding) {
  return finding.file + ":" + std::to_string(finding.line) +
         (finding.severity == Severity::kError ? ": error: " : ": warning: ") + finding.message;
}

// Warnings alone, or an empty list, give false.
bool HasError(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) {
    if (finding.severity == Severity::kError) return true;
  }
  return false;
}

void ScriptReport::Error(long script_line, std::string message) const {
  findings->push_back({file, ScriptFileLine(script_line), Severity::kError, std::move(message)});
}

void ScriptReport::Warning(long script_line, std::string message) const {
  findings->push_back({file, ScriptFileLine(script_line), Severity::kWarning, std::move(message)});
}

}  // namespace mefgen::hsscheck

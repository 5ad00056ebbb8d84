// What the checker reports: one finding a line, "FILE:LINE: error: message"
// or "FILE:LINE: warning: message", with lines counted from 1 as editors and
// compilers count them.
#ifndef TOOLS_HSSCHECK_FINDING_H_
#define TOOLS_HSSCHECK_FINDING_H_

#include <string>
#include <vector>

#include "mefgen/common/script_lines.h"

namespace mefgen::hsscheck {

enum class Severity { kError, kWarning };

struct Finding {
  std::string file;
  long line;  // 1-based
  Severity severity;
  std::string message;
};

// "FILE:LINE: error: message" (no line end).
std::string FormatFinding(const Finding& finding);

bool HasError(const std::vector<Finding>& findings);

// Where the findings about one script file go. Script lines are named by
// their index in the loaded script (0 for the first line) and reported
// 1-based.
struct ScriptReport {
  std::string file;
  std::vector<Finding>* findings;

  void Error(long script_line, std::string message) const;
  void Warning(long script_line, std::string message) const;
};

// "line N": another script line named in a message, 1-based.
inline std::string LineNumber(long script_line) {
  return "line " + std::to_string(ScriptFileLine(script_line));
}

}  // namespace mefgen::hsscheck

#endif  // TOOLS_HSSCHECK_FINDING_H_

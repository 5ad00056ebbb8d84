// ScriptLines: the one loaded mapping script, with its name, its last line
// before the end line, and the mode in which it is being walked.
#ifndef MEFGEN_MAPPING_SCRIPT_LINES_H_
#define MEFGEN_MAPPING_SCRIPT_LINES_H_

#include <string>
#include <vector>

namespace mefgen {

// Highest index of a loaded script: 601 lines, 0 to 600.
constexpr long kMaxHss = 600;

enum ScriptMode { kFormMode = 0, kStatementMode = 1, kSubScriptMode = 2 };

struct ScriptLines {
  std::vector<std::string> lines = std::vector<std::string>(kMaxHss + 1);
  long lastScriptLine = -1;
  std::string scriptName;
  int scriptMode = kFormMode;

  // Line i of the loaded script; empty outside 0 to 600.
  const std::string& Line(long i) const {
    static const std::string kEmpty;
    if (i < 0 || i > kMaxHss) return kEmpty;
    return lines[i];
  }
  // Overwrites line i (a renamed element stays until the next load).
  void Rewrite(long i, std::string text) {
    if (i >= 0 && i <= kMaxHss) lines[i] = std::move(text);
  }
};

}  // namespace mefgen

#endif  // MEFGEN_MAPPING_SCRIPT_LINES_H_

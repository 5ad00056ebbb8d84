// ScriptLines: the one loaded mapping script, with its name, its last line
// before the end line, and the mode in which it is being walked.
#ifndef MEFGEN_COMMON_SCRIPT_LINES_H_
#define MEFGEN_COMMON_SCRIPT_LINES_H_

#include <string>
#include <string_view>
#include <vector>

namespace mefgen {

// Highest index of a loaded script: 601 lines, 0 to 600.
constexpr long kMaxHss = 600;

enum ScriptMode { kFormMode = 0, kStatementMode = 1, kSubScriptMode = 2 };

class ScriptLines {
 public:
  long lastScriptLine = -1;
  std::string scriptName;
  int scriptMode = kFormMode;

  // Line i of the loaded script; empty outside 0 to 600.
  const std::string& Line(long i) const {
    static const std::string kEmpty;
    if (i < 0 || i > kMaxHss) return kEmpty;
    return lines_[i];
  }

  // Puts a line read from a script file in place.
  void Set(long i, std::string_view text) {
    if (i < 0 || i > kMaxHss) return;
    lines_[i].assign(text);
    number_known_[i] = false;
  }
  // Overwrites line i (a renamed element stays until the next load).
  void Rewrite(long i, std::string_view text) { Set(i, text); }
  // Empties every line.
  void Clear();

  // The number that line i begins with (0 when none), read once for each
  // text the line holds: value specs and positions are read over and over.
  float Number(long i) const;

 private:
  std::vector<std::string> lines_ = std::vector<std::string>(kMaxHss + 1);
  mutable std::vector<float> numbers_ = std::vector<float>(kMaxHss + 1);
  mutable std::vector<char> number_known_ = std::vector<char>(kMaxHss + 1);
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_SCRIPT_LINES_H_

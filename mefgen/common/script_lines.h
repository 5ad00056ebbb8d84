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

// The line of the script file that holds script line `index`: lines are
// read one for one from the first, so this is the index counted from 1, as
// editors count lines.
inline long ScriptFileLine(long index) { return index + 1; }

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
  // `text` must not lie in a loaded line: a line is read in as it is
  // emptied, in the room it already has.
  void Set(long i, std::string_view text) {
    if (i < 0 || i > kMaxHss) return;
    lines_[i].clear();
    lines_[i].append(text.data(), text.size());
    number_known_[i] = false;
  }
  // Overwrites line i (a renamed element stays until the next load); `text`
  // may be a loaded line.
  void Rewrite(long i, std::string_view text) {
    if (i < 0 || i > kMaxHss) return;
    lines_[i].assign(text);
    number_known_[i] = false;
  }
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

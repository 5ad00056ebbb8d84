// ScriptLines: the one loaded mapping script, with its name, its last line
// before the end line, and the mode in which it is being walked.
#ifndef MEFGEN_COMMON_SCRIPT_LINES_H_
#define MEFGEN_COMMON_SCRIPT_LINES_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mefgen/common/script_text.h"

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
  ScriptLines() = default;
  // A set or renamed line is a view of the room its object keeps for it: a
  // copy would show the original's. A move takes the rooms along.
  ScriptLines(const ScriptLines&) = delete;
  ScriptLines& operator=(const ScriptLines&) = delete;
  ScriptLines(ScriptLines&&) = default;
  ScriptLines& operator=(ScriptLines&&) = default;

  long lastScriptLine = -1;
  std::string scriptName;
  int scriptMode = kFormMode;

  // Line i of the loaded script; empty outside 0 to 600. The view holds
  // until line i is next put in place, renamed or emptied.
  std::string_view Line(long i) const {
    if (i < 0 || i > kMaxHss) return std::string_view();
    return lines_[i];
  }

  // Lines 0 to 600 at once, for a walk that reads many of them; each view
  // holds as Line's does.
  std::span<const std::string_view> Lines() const { return lines_; }

  // Puts line i in place (a test's script, or one line of a script being
  // loaded by hand).
  void Set(long i, std::string_view text) { Rewrite(i, text); }
  // Overwrites line i (a renamed element stays until the next load); `text`
  // may be a loaded line.
  void Rewrite(long i, std::string_view text) {
    if (i < 0 || i > kMaxHss) return;
    own_[i].assign(text.data(), text.size());
    lines_[i] = own_[i];
    if (changed_to_ <= i) changed_to_ = i + 1;
    if (filled_to_ <= i) filled_to_ = i + 1;
  }
  // Empties every line.
  void Clear();

  // What becomes of the lines past the end of a script being loaded.
  enum class PastEnd {
    kKeep,   // they keep what they held
    kEmpty,  // they are emptied, as Clear would have emptied them
  };
  // Puts the lines of `text` in place from line 0 on. The lines are views of
  // the text, which is kept for as long as a line shows it; a text is never
  // changed, so a renamed line lives apart from it and a script loaded again
  // reads as it was read.
  void Load(SharedScriptText text, PastEnd past_end = PastEnd::kKeep);

  // The number that line i begins with (0 when none). It is read each time
  // it is asked: the field numbers and positions of value specs are a few
  // digits, read as quickly as a kept number would be found, and a script
  // brought in for each document would find none kept.
  float Number(long i) const;

 private:
  // A text that some lines show, and how many lines from line 0 it was put
  // in place over.
  struct ShownText {
    SharedScriptText text;
    long lineCount;
  };

  std::vector<std::string_view> lines_ = std::vector<std::string_view>(kMaxHss + 1);
  // The text of lines set or renamed, each in its own line's room.
  std::vector<std::string> own_ = std::vector<std::string>(kMaxHss + 1);
  // Texts that lines may show, a newer one always with fewer lines.
  std::vector<ShownText> shown_;
  // The text last put in place with the lines past its end emptied (the
  // script of the document being written, put back after each include),
  // and how far from line 0 the lines may have changed since: a line at or
  // after changed_to_ still shows what that load put there.
  SharedScriptText base_;
  long changed_to_ = 0;
  // Every line at or after filled_to_ is empty.
  long filled_to_ = 0;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_SCRIPT_LINES_H_

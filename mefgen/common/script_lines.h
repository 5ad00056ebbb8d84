// ScriptLines: the one loaded mapping script, with its name, its last line
// before the end line, and the mode in which it is being walked.
#ifndef MEFGEN_COMMON_SCRIPT_LINES_H_
#define MEFGEN_COMMON_SCRIPT_LINES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mefgen {

class ScriptText;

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
    if (i < 0 || i > kMaxHss) return kEmptyLine;
    return lines_[i];
  }

  // Puts line i in place (a test's script, or one line of a script being
  // loaded by hand).
  void Set(long i, std::string_view text) { Rewrite(i, text); }
  // Overwrites line i (a renamed element stays until the next load); `text`
  // may be a loaded line.
  void Rewrite(long i, std::string_view text) {
    if (i < 0 || i > kMaxHss) return;
    lines_[i].assign(text);
    number_known_[i] = false;
    put_by_[i] = kNoLoad;
  }
  // Empties every line.
  void Clear();

  // Where the text of a script being loaded comes from.
  enum class Origin {
    kFile,   // read from its file just now
    kCache,  // kept from an earlier read of its file
  };
  // What becomes of the lines past the end of a script being loaded.
  enum class PastEnd {
    kKeep,   // they keep what they held
    kEmpty,  // they are emptied, as Clear would have emptied them
  };
  // Puts the lines of the script `name`, as `text` holds them, in place from
  // line 0 on. A script kept in the cache is the text that its last load
  // from its file put in place, so a line that still holds what that load
  // put there, untouched since, is left as it is: the home document's
  // script, loaded again after each include, is put back only where the
  // include's script or a rename wrote over it.
  void Load(const std::string& name, const ScriptText& text, Origin origin,
            PastEnd past_end = PastEnd::kKeep);

  // The number that line i begins with (0 when none), read once for each
  // text the line holds: value specs and positions are read over and over.
  float Number(long i) const;

 private:
  // What every line outside 0 to 600 reads as; set up before main, so a
  // read pays no check that it is.
  inline static const std::string kEmptyLine;

  // Which load put a line in place; kNoLoad for a line set or renamed.
  using LoadId = uint64_t;
  static constexpr LoadId kNoLoad = 0;
  // The scripts loaded last, each with the load that put its lines.
  struct RecentLoad {
    std::string name;
    LoadId id;
  };
  static constexpr size_t kRecentLoads = 4;

  std::vector<std::string> lines_ = std::vector<std::string>(kMaxHss + 1);
  std::vector<LoadId> put_by_ = std::vector<LoadId>(kMaxHss + 1, kNoLoad);
  std::vector<RecentLoad> recent_;  // most recent last
  LoadId last_load_ = kNoLoad;
  mutable std::vector<float> numbers_ = std::vector<float>(kMaxHss + 1);
  mutable std::vector<char> number_known_ = std::vector<char>(kMaxHss + 1);
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_SCRIPT_LINES_H_

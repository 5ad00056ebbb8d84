// ScriptLines (see script_lines.h).
#include "mefgen/common/script_lines.h"

#include <algorithm>
#include <utility>

#include "mefgen/common/script_cache.h"
#include "mefgen/common/text_rules.h"

namespace mefgen {

void ScriptLines::Clear() {
  // A set or renamed line's room is kept for the next; no line shows it.
  std::fill(lines_.begin(), lines_.end(), std::string_view());
  number_known_.assign(number_known_.size(), 0);
  shown_.clear();
}

void ScriptLines::Load(SharedScriptText text, PastEnd past_end) {
  const long count = std::min<long>(text->lineCount(), kMaxHss + 1);
  std::string_view* lines = lines_.data();
  char* number_known = number_known_.data();
  text->ForEachLine(count, [lines, number_known](long i, std::string_view line) {
    if (line.data() == lines[i].data() && line.size() == lines[i].size()) return;
    lines[i] = line;
    number_known[i] = false;
  });
  if (past_end == PastEnd::kEmpty) {
    for (long i = count; i <= kMaxHss; ++i) {
      lines_[i] = std::string_view();
      number_known_[i] = false;
    }
    shown_.clear();
  } else {
    // A text that no line past this one's end can show any more goes.
    std::erase_if(shown_, [count](const ShownText& shown) { return shown.lineCount <= count; });
  }
  shown_.push_back({std::move(text), count});
}

float ScriptLines::Number(long i) const {
  if (i < 0 || i > kMaxHss) return 0;
  if (!number_known_[i]) {
    numbers_[i] = ReadNumber(lines_[i]);
    number_known_[i] = true;
  }
  return numbers_[i];
}

}  // namespace mefgen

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
  base_.reset();
}

void ScriptLines::Load(SharedScriptText text, PastEnd past_end) {
  const long count = std::min<long>(text->lineCount(), kMaxHss + 1);
  // Loaded again, the base text needs putting back only where lines changed.
  const bool base = text == base_;
  const long check_to = base ? std::min(count, changed_to_) : count;
  std::string_view* lines = lines_.data();
  char* number_known = number_known_.data();
  text->ForEachLine(check_to, [lines, number_known](long i, std::string_view line) {
    if (line.data() == lines[i].data() && line.size() == lines[i].size()) return;
    lines[i] = line;
    number_known[i] = false;
  });
  if (past_end == PastEnd::kEmpty) {
    // Past the base text's end, lines were emptied when it was loaded.
    const long empty_to = base ? std::max(count, changed_to_) : kMaxHss + 1;
    for (long i = count; i < empty_to; ++i) {
      lines_[i] = std::string_view();
      number_known_[i] = false;
    }
    shown_.clear();
    base_ = text;
    changed_to_ = 0;
  } else if (base) {
    // Lines past its end may still hold what changed them.
    if (changed_to_ <= count) changed_to_ = 0;
  } else {
    changed_to_ = std::max(changed_to_, count);
  }
  if (past_end == PastEnd::kKeep) {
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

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
  shown_.clear();
  base_.reset();
  filled_to_ = 0;
}

void ScriptLines::Load(SharedScriptText text, PastEnd past_end) {
  const long count = std::min<long>(text->lineCount(), kMaxHss + 1);
  // Loaded again, the base text needs putting back only where lines changed.
  const bool base = text == base_;
  const long check_to = base ? std::min(count, changed_to_) : count;
  std::string_view* lines = lines_.data();
  text->ForEachLine(check_to, [lines](long i, std::string_view line) { lines[i] = line; });
  if (past_end == PastEnd::kEmpty) {
    // Past the base text's end, lines were emptied when it was loaded;
    // past filled_to_ they are empty already.
    const long empty_to = base ? std::max(count, changed_to_) : filled_to_;
    if (count < empty_to)
      std::fill(lines_.begin() + count, lines_.begin() + empty_to, std::string_view());
    shown_.clear();
    base_ = text;
    changed_to_ = 0;
    filled_to_ = count;
  } else if (base) {
    // Lines past its end may still hold what changed them.
    if (changed_to_ <= count) changed_to_ = 0;
  } else {
    changed_to_ = std::max(changed_to_, count);
  }
  filled_to_ = std::max(filled_to_, count);
  if (past_end == PastEnd::kKeep) {
    // A text that no line past this one's end can show any more goes.
    std::erase_if(shown_, [count](const ShownText& shown) { return shown.lineCount <= count; });
  }
  shown_.push_back({std::move(text), count});
}

float ScriptLines::Number(long i) const {
  const std::string_view line = Line(i);
  unsigned short_whole;
  if (ReadShortWhole(line, short_whole)) return static_cast<float>(short_whole);
  return ReadNumber(line);
}

}  // namespace mefgen

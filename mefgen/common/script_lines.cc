// ScriptLines (see script_lines.h).
#include "mefgen/common/script_lines.h"

#include <algorithm>

#include "mefgen/common/script_cache.h"
#include "mefgen/common/text_rules.h"

namespace mefgen {

void ScriptLines::Clear() {
  for (std::string& line : lines_) line.clear();
  number_known_.assign(number_known_.size(), 0);
  put_by_.assign(put_by_.size(), kNoLoad);
  recent_.clear();
}

void ScriptLines::Load(const std::string& name, const ScriptText& text, Origin origin,
                       PastEnd past_end) {
  LoadId id = kNoLoad;
  for (size_t k = 0; k < recent_.size(); ++k) {
    if (recent_[k].name != name) continue;
    if (origin == Origin::kCache) id = recent_[k].id;
    recent_.erase(recent_.begin() + static_cast<long>(k));
    break;
  }
  if (id == kNoLoad) id = ++last_load_;
  if (recent_.size() == kRecentLoads) recent_.erase(recent_.begin());
  recent_.push_back({name, id});

  const long count = std::min<long>(text.lineCount(), kMaxHss + 1);
  for (long i = 0; i < count; ++i) {
    if (put_by_[i] == id) continue;
    // A line is read in as it is emptied, in the room it already has.
    const std::string_view line = text.Line(i);
    lines_[i].clear();
    lines_[i].append(line.data(), line.size());
    number_known_[i] = false;
    put_by_[i] = id;
  }
  if (past_end == PastEnd::kKeep) return;
  for (long i = count; i <= kMaxHss; ++i) {
    lines_[i].clear();
    number_known_[i] = false;
    put_by_[i] = kNoLoad;
  }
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

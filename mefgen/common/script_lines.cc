// ScriptLines (see script_lines.h).
#include "mefgen/common/script_lines.h"

#include "mefgen/common/text_rules.h"

namespace mefgen {

void ScriptLines::Clear() {
  for (std::string& line : lines_) line.clear();
  number_known_.assign(number_known_.size(), 0);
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

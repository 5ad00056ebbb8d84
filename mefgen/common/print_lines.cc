// PrintLines (see print_lines.h).
#include "mefgen/common/print_lines.h"

namespace mefgen {

void PrintLines::Store(long i, std::string text) {
  if (i < 0) return;
  if (i >= static_cast<long>(lines_.size())) lines_.resize(i + 1);
  lines_[i] = std::move(text);
  ++generation_;
}

void PrintLines::Truncate(long count) {
  if (count >= 0 && count < static_cast<long>(lines_.size())) {
    lines_.resize(count);
    ++generation_;
  }
}

long PrintLines::FileLine(long i) const {
  long file_line = i;
  for (long slot : dropped_at_) {
    if (slot > i) break;
    ++file_line;
  }
  return file_line;
}

void PrintLines::Overwrite(long i, long position, const std::string& text) {
  if (i < 0 || i >= static_cast<long>(lines_.size()) || position < 1) return;
  std::string& line = lines_[i];
  for (size_t k = 0; k < text.size(); ++k) {
    size_t at = position - 1 + k;
    if (at >= line.size()) break;
    line[at] = text[k];
  }
  ++generation_;
}

}  // namespace mefgen

// PrintLines (see print_lines.h).
#include "mefgen/common/print_lines.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace mefgen {

namespace {

// A block's line ends are 32 bits wide.
void CheckBlockSize(size_t bytes) {
  if (bytes > std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("print-data lines too long");
  }
}

}  // namespace

size_t PrintLines::Start(long i) const {
  return i % kBlockLines == 0 ? block_starts_[i / kBlockLines] : End(i - 1);
}

std::string_view PrintLines::Line(long i) const {
  if (i < 0 || i >= size()) return std::string_view();
  const size_t start = Start(i);
  return std::string_view(text_).substr(start, End(i) - start);
}

void PrintLines::Append(std::string_view text) {
  const bool new_block = size() % kBlockLines == 0;
  const size_t block_start = new_block ? text_.size() : block_starts_.back();
  CheckBlockSize(text_.size() - block_start + text.size());
  if (new_block) block_starts_.push_back(block_start);
  text_.append(text);
  ends_.push_back(static_cast<uint32_t>(text_.size() - block_start));
}

void PrintLines::Replace(long i, std::string_view text) {
  const long block = i / kBlockLines;
  const long block_end = std::min(size(), (block + 1) * kBlockLines);
  const size_t start = Start(i);
  const size_t old_length = End(i) - start;
  CheckBlockSize(End(block_end - 1) - block_starts_[block] - old_length + text.size());
  text_.replace(start, old_length, text);
  // The lines after it in its block end, and the later blocks start, that
  // much later or earlier.
  for (long k = i; k < block_end; ++k) {
    ends_[k] = static_cast<uint32_t>(ends_[k] - old_length + text.size());
  }
  for (size_t b = block + 1; b < block_starts_.size(); ++b) {
    block_starts_[b] = block_starts_[b] - old_length + text.size();
  }
}

void PrintLines::Store(long i, std::string_view text) {
  if (i < 0) return;
  while (size() < i) Append(std::string_view());
  if (i == size()) {
    Append(text);
  } else {
    Replace(i, text);
  }
  ++generation_;
}

void PrintLines::Truncate(long count) {
  if (count < 0 || count >= size()) return;
  ends_.resize(count);
  block_starts_.resize((count + kBlockLines - 1) / kBlockLines);
  text_.resize(count == 0 ? 0 : End(count - 1));
  ++generation_;
}

long PrintLines::FileLine(long i) const {
  long file_line = i;
  for (long slot : dropped_at_) {
    if (slot > i) break;
    ++file_line;
  }
  return file_line;
}

void PrintLines::Overwrite(long i, long position, std::string_view text) {
  if (i < 0 || i >= size() || position < 1) return;
  const size_t start = Start(i);
  const size_t length = End(i) - start;
  for (size_t k = 0; k < text.size(); ++k) {
    size_t at = position - 1 + k;
    if (at >= length) break;
    text_[start + at] = text[k];
  }
  ++generation_;
}

void PrintLines::Clear() {
  text_.clear();
  ends_.clear();
  block_starts_.clear();
  dropped_at_.clear();
  ++generation_;
}

}  // namespace mefgen

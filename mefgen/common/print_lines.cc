// PrintLines (see print_lines.h).
#include "mefgen/common/print_lines.h"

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

void PrintLines::Reserve(size_t bytes) { text_.reserve(bytes); }

void PrintLines::Append(std::string_view text) {
  if (size_ % kBlockLines == 0) {
    // Checked before the block is added, so that a throw leaves no block without lines behind.
    CheckBlockSize(text.size());
    blocks_.emplace_back();
    blocks_.back().start = text_.size();
    blocks_.back().ends.reserve(kBlockLines);
  }
  Block& block = blocks_.back();
  // Tested before the text grows, so that on a throw the characters and the line ends still agree.
  CheckBlockSize(text_.size() - block.start + text.size());
  text_.append(text);
  block.ends.push_back(static_cast<uint32_t>(text_.size() - block.start));
  ++size_;
}

void PrintLines::Replace(long i, std::string_view text) {
  const long b = i / kBlockLines;
  Block& block = blocks_[b];
  const long j = i % kBlockLines;
  const size_t start = block.Start(j);
  const size_t old_length = block.End(j) - start;
  CheckBlockSize(block.ends.back() - old_length + text.size());
  text_.replace(start, old_length, text);
  // The lines after it in its block end, and the later blocks start, that
  // much later or earlier.
  for (size_t k = j; k < block.ends.size(); ++k) {
    // Line j's own end moves too: with ends 3, 8, 10, putting 2 characters in place of the middle
    // line's 5 gives 3, 5, 7.
    block.ends[k] = static_cast<uint32_t>(block.ends[k] - old_length + text.size());
  }
  for (size_t later = b + 1; later < blocks_.size(); ++later) {
    blocks_[later].start = blocks_[later].start - old_length + text.size();
  }
}

void PrintLines::StoreAnywhere(long i, std::string_view text) {
  if (i < 0) return;
  while (size_ < i) Append(std::string_view());
  // The slots skipped over now hold empty lines: storing slot 5 in a store of 2 lines first fills
  // slots 2, 3 and 4.
  if (i == size_) {
    Append(text);
  } else {
    Replace(i, text);
  }
  ++generation_;
}

void PrintLines::Truncate(long count) {
  if (count < 0 || count >= size_) return;
  // Rounded up to whole blocks: a count of 5000 keeps 2 blocks, the second with 904 line ends;
  // 4096 keeps one full block, which needs no trimming.
  blocks_.resize((count + kBlockLines - 1) / kBlockLines);
  const long in_last = count % kBlockLines;
  if (in_last != 0) blocks_.back().ends.resize(in_last);
  // Read after the ends are trimmed, since the last end left is where the kept text stops.
  text_.resize(count == 0 ? 0 : blocks_.back().End(blocks_.back().ends.size() - 1));
  size_ = count;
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
  if (i < 0 || i >= size_ || position < 1) return;
  const Block& block = blocks_[i / kBlockLines];
  const long j = i % kBlockLines;
  const size_t start = block.Start(j);
  const size_t length = block.End(j) - start;
  for (size_t k = 0; k < text.size(); ++k) {
    size_t at = position - 1 + k;
    if (at >= length) break;
    text_[start + at] = text[k];
  }
  ++generation_;
}

void PrintLines::Clear() {
  text_.clear();
  blocks_.clear();
  dropped_at_.clear();
  size_ = 0;
  // Counts on instead of restarting, so that an index built before the clearing does not take the
  // new lines for its own.
  ++generation_;
}

}  // namespace mefgen

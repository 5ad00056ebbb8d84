// PrintLines: the loaded print-data file, one text per slot. It has no fixed
// size: reading past the stored lines gives empty lines, as reading past the
// end of the file does.
//
// The lines' characters are kept one after another in one text, with where
// each line ends: the store takes little more than the print data itself,
// however many lines it has.
#ifndef MEFGEN_COMMON_PRINT_LINES_H_
#define MEFGEN_COMMON_PRINT_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mefgen/platform/large_buffer.h"

namespace mefgen {

class PrintLines {
 public:
  // The line in slot i; an empty line for a slot never filled. The text
  // stays valid until a line is stored or the store is cut.
  // Inline: values are looked up in the lines over and over.
  std::string_view Line(long i) const {
    if (i < 0 || i >= size_) return std::string_view();
    const Block& block = blocks_[i / kBlockLines];
    const long j = i % kBlockLines;
    const size_t start = block.Start(j);
    return std::string_view(text_).substr(start, block.End(j) - start);
  }

  // Stores a line in slot i, growing the store as needed. Inline for the
  // usual next line within a block of lines begun.
  void Store(long i, std::string_view text) {
    if (i == size_ && size_ % kBlockLines != 0) {
      Block& block = blocks_.back();
      const size_t block_bytes = text_.size() - block.start + text.size();
      if (block_bytes <= kMostBlockBytes) {
        text_.append(text);
        block.ends.push_back(static_cast<uint32_t>(block_bytes));
        ++size_;
        ++generation_;
        return;
      }
    }
    StoreAnywhere(i, text);
  }

  // Makes room for lines of `bytes` characters in all, so that storing them
  // one by one moves nothing.
  void Reserve(size_t bytes);

  // Keeps only the slots below `count` (a dropped last header line).
  void Truncate(long count);

  // Overwrites characters of line i from a 1-based position; only positions
  // that exist are written, the line never grows.
  void Overwrite(long i, long position, std::string_view text);

  long size() const { return size_; }
  void Clear();

  // The loader dropped a header line in slot i: the next line of the file
  // takes its place.
  void NoteDroppedLine(long i) { dropped_at_.push_back(i); }
  // The 0-based line of the print-data file that slot i holds.
  long FileLine(long i) const;

  // Changes every time a stored line changes, so that indexes built over the
  // lines know when to rebuild.
  unsigned generation() const { return generation_; }

 private:
  // Line ends are kept 32 bits wide, counted from the start of the line's
  // block of kBlockLines lines.
  static constexpr long kBlockLines = 4096;
  static constexpr size_t kMostBlockBytes = UINT32_MAX;
  struct Block {
    size_t start = 0;            // where its first line starts in text_
    std::vector<uint32_t> ends;  // where each of its lines ends, from `start`
    size_t End(long j) const { return start + ends[j]; }
    size_t Start(long j) const { return j == 0 ? start : End(j - 1); }
  };
  void StoreAnywhere(long i, std::string_view text);
  void Append(std::string_view text);
  void Replace(long i, std::string_view text);

  LargeText text_;             // the lines' characters, one after another
  std::vector<Block> blocks_;  // the lines' ends, kBlockLines lines a block
  long size_ = 0;
  std::vector<long> dropped_at_;  // slots of dropped header lines, ascending
  unsigned generation_ = 0;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_PRINT_LINES_H_

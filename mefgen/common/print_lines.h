// PrintLines: the loaded print-data file, one text per slot. It has no fixed
// size: reading past the stored lines gives empty lines, as reading past the
// end of the file does.
#ifndef MEFGEN_COMMON_PRINT_LINES_H_
#define MEFGEN_COMMON_PRINT_LINES_H_

#include <string>
#include <vector>

namespace mefgen {

class PrintLines {
 public:
  // The line in slot i; an empty line for a slot never filled.
  const std::string& Line(long i) const {
    static const std::string kEmpty;
    if (i < 0 || i >= static_cast<long>(lines_.size())) return kEmpty;
    return lines_[i];
  }

  // Stores a line in slot i, growing the store as needed.
  void Store(long i, std::string text);

  // Keeps only the slots below `count` (a dropped last header line).
  void Truncate(long count);

  // Overwrites characters of line i from a 1-based position; only positions
  // that exist are written, the line never grows.
  void Overwrite(long i, long position, const std::string& text);

  long size() const { return static_cast<long>(lines_.size()); }
  void Clear() {
    lines_.clear();
    dropped_at_.clear();
    ++generation_;
  }

  // The loader dropped a header line in slot i: the next line of the file
  // takes its place.
  void NoteDroppedLine(long i) { dropped_at_.push_back(i); }
  // The 0-based line of the print-data file that slot i holds.
  long FileLine(long i) const;

  // Changes every time a stored line changes, so that indexes built over the
  // lines know when to rebuild.
  unsigned generation() const { return generation_; }

 private:
  std::vector<std::string> lines_;
  std::vector<long> dropped_at_;  // slots of dropped header lines, ascending
  unsigned generation_ = 0;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_PRINT_LINES_H_

// ScriptText: the lines of one script file from line 0 up to and including
// its end line "&f", as the file's bytes and where each line lies in them.
#ifndef MEFGEN_COMMON_SCRIPT_TEXT_H_
#define MEFGEN_COMMON_SCRIPT_TEXT_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mefgen {

// Every script read goes through one, whatever its size; the cache keeps
// only those within its budget.
class ScriptText {
 public:
  // Adds a line of its own (a script put together line by line).
  void Add(std::string_view line);

  // Adds bytes read from a script file; lines are then marked in them.
  void AddBytes(std::string_view bytes);
  // Every byte added so far.
  std::string_view bytes() const { return text_; }
  // Where a line lies in the bytes: [start, end).
  struct LineSpan {
    size_t start;
    size_t end;
  };
  // Makes bytes [start, end) the next line.
  void AddLine(size_t start, size_t end) { lines_.push_back({start, end}); }
  // Makes `count` spans the next lines.
  void AddLines(const LineSpan* lines, size_t count) {
    lines_.insert(lines_.end(), lines, lines + count);
  }

  long lineCount() const { return static_cast<long>(lines_.size()); }
  // Line i; empty outside the lines.
  std::string_view Line(long i) const {
    if (i < 0 || i >= lineCount()) return std::string_view();
    const LineSpan& line = lines_[static_cast<size_t>(i)];
    return std::string_view(text_.data() + line.start, line.end - line.start);
  }
  // Hands lines 0 to count - 1 (count at most lineCount()) to
  // `use(i, line)` in order.
  template <typename Use>
  void ForEachLine(long count, Use use) const {
    const char* bytes = text_.data();
    const LineSpan* lines = lines_.data();
    for (long i = 0; i < count; ++i) {
      use(i, std::string_view(bytes + lines[i].start, lines[i].end - lines[i].start));
    }
  }
  // The memory it holds.
  size_t footprint() const { return text_.capacity() + lines_.capacity() * sizeof(LineSpan); }
  // Gives back room that reading ahead left unused.
  void Compact();
  // Empties it for another script, keeping its room.
  void Clear() {
    text_.clear();
    lines_.clear();
  }

 private:
  std::string text_;
  std::vector<LineSpan> lines_;
};

// A text once read is never changed: the cache and the loaded lines that
// show it share it.
using SharedScriptText = std::shared_ptr<const ScriptText>;

}  // namespace mefgen

#endif  // MEFGEN_COMMON_SCRIPT_TEXT_H_

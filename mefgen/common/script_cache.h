// The mapping scripts already read in this run, kept as read, so that a
// script loaded again (the home document's script after each include, a
// statement embedded by every form, a second copy of a form) is not read
// from its file again. A script comes back exactly as it was read: the
// renames that the header rules and the special conversions make to the
// loaded lines never reach the cache. Scripts are not changed while a run
// goes on. Only scripts read whole up to their end line are kept, and the
// least recently used go first once the cache holds more than its budget.
#ifndef MEFGEN_COMMON_SCRIPT_CACHE_H_
#define MEFGEN_COMMON_SCRIPT_CACHE_H_

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mefgen {

// The lines of one script file from line 0 up to and including its end
// line "&f": the file's bytes as read, and where each line lies in them.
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
  // Room for `count` more lines.
  void ReserveLines(size_t count) { lines_.reserve(lines_.size() + count); }
  // Makes bytes [start, end) the next line.
  void AddLine(size_t start, size_t end) { lines_.push_back({start, end}); }

  long lineCount() const { return static_cast<long>(lines_.size()); }
  // Line i; empty outside the lines.
  std::string_view Line(long i) const {
    if (i < 0 || i >= lineCount()) return std::string_view();
    const Span& line = lines_[static_cast<size_t>(i)];
    return std::string_view(text_.data() + line.start, line.end - line.start);
  }
  // The memory it holds.
  size_t footprint() const { return text_.capacity() + lines_.capacity() * sizeof(Span); }
  // Gives back room that reading ahead left unused.
  void Compact();

 private:
  struct Span {
    size_t start;
    size_t end;
  };
  std::string text_;
  std::vector<Span> lines_;
};

class ScriptCache {
 public:
  // Scripts of a few kilobytes each: room for some hundreds.
  static constexpr size_t kDefaultBudget = 2 << 20;

  explicit ScriptCache(size_t budget_bytes = kDefaultBudget) : budget_(budget_bytes) {}
  // The index points into the list, so a cache is moved, never copied.
  ScriptCache(const ScriptCache&) = delete;
  ScriptCache& operator=(const ScriptCache&) = delete;
  ScriptCache(ScriptCache&&) = default;
  ScriptCache& operator=(ScriptCache&&) = default;

  // The script of that name as it was read, or null when it is not kept.
  // A hit makes it the most recently used.
  const ScriptText* Find(const std::string& name);
  // Keeps a script read whole; one larger than the whole budget is not kept.
  // The script kept longest without use goes first to make room.
  void Keep(const std::string& name, ScriptText text);

  size_t budget() const { return budget_; }
  size_t bytes() const { return bytes_; }
  size_t size() const { return by_name_.size(); }

 private:
  struct Entry {
    std::string name;
    ScriptText text;
  };
  size_t budget_;
  size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> by_name_;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_SCRIPT_CACHE_H_

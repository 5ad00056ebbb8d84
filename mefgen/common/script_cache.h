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
#include <unordered_map>

#include "mefgen/common/script_text.h"

namespace mefgen {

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
  SharedScriptText Find(const std::string& name);
  // Keeps a script read whole; one larger than the whole budget is not kept.
  // The script kept longest without use goes first to make room.
  void Keep(const std::string& name, SharedScriptText text);

  size_t budget() const { return budget_; }
  size_t bytes() const { return bytes_; }
  size_t size() const { return by_name_.size(); }

 private:
  struct Entry {
    std::string name;
    SharedScriptText text;
  };
  size_t budget_;
  size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> by_name_;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_SCRIPT_CACHE_H_

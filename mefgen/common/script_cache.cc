// The scripts read in this run (see script_cache.h).
#include "mefgen/common/script_cache.h"

#include <utility>

namespace mefgen {

SharedScriptText ScriptCache::Find(const std::string& name) {
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  // Splicing moves the list node without copying it, so the iterator held in the index stays
  // valid.
  entries_.splice(entries_.begin(), entries_, it->second);
  return it->second->text;
}

void ScriptCache::Keep(const std::string& name, SharedScriptText text) {
  const size_t bytes = text->footprint() + name.size();
  // Returning before anything is removed leaves the other entries, and an earlier text of this
  // name, in place.
  if (bytes > budget_) return;
  auto known = by_name_.find(name);
  if (known != by_name_.end()) {
    bytes_ -= known->second->text->footprint() + name.size();
    entries_.erase(known->second);
    by_name_.erase(known);
  }
  while (bytes_ + bytes > budget_ && !entries_.empty()) {
    const Entry& oldest = entries_.back();
    bytes_ -= oldest.text->footprint() + oldest.name.size();
    // The name is a reference into the list entry, so the index entry must go before the list
    // entry does.
    by_name_.erase(oldest.name);
    entries_.pop_back();
  }
  entries_.push_front(Entry{name, std::move(text)});
  by_name_.emplace(name, entries_.begin());
  bytes_ += bytes;
}

}  // namespace mefgen

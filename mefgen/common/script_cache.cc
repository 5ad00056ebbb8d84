// The scripts read in this run (see script_cache.h).
#include "mefgen/common/script_cache.h"

#include <utility>

namespace mefgen {

void ScriptText::Add(std::string_view line) {
  const size_t start = text_.size();
  text_.append(line);
  AddLine(start, text_.size());
}

void ScriptText::AddBytes(std::string_view bytes) {
  // A script usually comes in one piece: its room is then exactly its size.
  if (text_.empty()) text_.reserve(bytes.size());
  text_.append(bytes);
}

void ScriptText::Compact() {
  // Room left by reading ahead goes back when it is more than a third; less
  // is not worth a copy.
  if (text_.capacity() - text_.size() > text_.size() / 2) text_.shrink_to_fit();
  if (lines_.capacity() - lines_.size() > lines_.size() / 2) lines_.shrink_to_fit();
}

const ScriptText* ScriptCache::Find(const std::string& name) {
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, it->second);
  return &it->second->text;
}

void ScriptCache::Keep(const std::string& name, ScriptText text) {
  text.Compact();
  const size_t bytes = text.footprint() + name.size();
  if (bytes > budget_) return;
  auto known = by_name_.find(name);
  if (known != by_name_.end()) {
    bytes_ -= known->second->text.footprint() + name.size();
    entries_.erase(known->second);
    by_name_.erase(known);
  }
  while (bytes_ + bytes > budget_ && !entries_.empty()) {
    const Entry& oldest = entries_.back();
    bytes_ -= oldest.text.footprint() + oldest.name.size();
    by_name_.erase(oldest.name);
    entries_.pop_back();
  }
  entries_.push_front(Entry{name, std::move(text)});
  by_name_.emplace(name, entries_.begin());
  bytes_ += bytes;
}

}  // namespace mefgen

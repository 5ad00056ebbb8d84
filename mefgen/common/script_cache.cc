// The scripts read in this run (see script_cache.h).
#include "mefgen/common/script_cache.h"

#include <utility>

namespace mefgen {

void ScriptText::Reserve(size_t bytes, long lines) {
  text_.reserve(bytes);
  ends_.reserve(lines);
}

void ScriptText::Add(std::string_view line) {
  text_.append(line);
  ends_.push_back(text_.size());
}

std::string_view ScriptText::Line(long i) const {
  if (i < 0 || i >= lineCount()) return std::string_view();
  const size_t start = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(start, ends_[i] - start);
}

void ScriptText::Compact() {
  text_.shrink_to_fit();
  ends_.shrink_to_fit();
}

const ScriptText* ScriptCache::Find(const std::string& name) {
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, it->second);
  return &it->second->text;
}

void ScriptCache::Keep(const std::string& name, ScriptText text) {
  text.Compact();
  const size_t bytes = text.bytes() + name.size();
  if (bytes > budget_) return;
  auto known = by_name_.find(name);
  if (known != by_name_.end()) {
    bytes_ -= known->second->text.bytes() + name.size();
    entries_.erase(known->second);
    by_name_.erase(known);
  }
  while (bytes_ + bytes > budget_ && !entries_.empty()) {
    const Entry& oldest = entries_.back();
    bytes_ -= oldest.text.bytes() + oldest.name.size();
    by_name_.erase(oldest.name);
    entries_.pop_back();
  }
  entries_.push_front(Entry{name, std::move(text)});
  by_name_.emplace(name, entries_.begin());
  bytes_ += bytes;
}

}  // namespace mefgen

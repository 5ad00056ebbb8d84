// Scripts read ahead on a second thread (see script_read_ahead.h).
#include "mefgen/common/script_read_ahead.h"

#include <algorithm>
#include <utility>

#include "mefgen/platform/quiet_thread.h"

namespace mefgen {

void ScriptReadAhead::Start(std::vector<std::string> names, Reader reader, size_t most_scripts,
                            size_t most_bytes) {
  Stop();
  names_.clear();
  first_place_.clear();
  for (std::string& name : names) {
    if (first_place_.emplace(name, names_.size()).second) names_.push_back(std::move(name));
  }
  if (names_.empty()) return;
  reader_ = std::move(reader);
  most_scripts_ = std::max<size_t>(most_scripts, 1);
  most_bytes_ = most_bytes;
  read_.assign(names_.size(), nullptr);
  next_to_take_ = 0;
  finished_ = 0;
  bytes_held_ = 0;
  stopping_ = false;
  thread_ = StartQuietThread([this] { ReadAll(); });
  if (!thread_.joinable()) first_place_.clear();
}

SharedScriptText ScriptReadAhead::Take(const std::string& name) {
  if (first_place_.empty()) return nullptr;
  // Scripts are usually taken in the order named: the next one is checked
  // before the name is looked up. Only this thread moves next_to_take_.
  size_t index = next_to_take_;
  if (index >= names_.size() || names_[index] != name) {
    const auto place = first_place_.find(name);
    if (place == first_place_.end()) return nullptr;
    index = place->second;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  if (index < next_to_take_ || index >= next_to_take_ + most_scripts_) return nullptr;
  if (index > next_to_take_) {
    GiveUpBefore(index);
    changed_.notify_all();
  }
  changed_.wait(lock, [this, index] { return finished_ > index || stopping_; });
  SharedScriptText text = std::move(read_[index]);
  if (text) bytes_held_ -= text->footprint();
  next_to_take_ = index + 1;
  lock.unlock();
  changed_.notify_all();
  return text;
}

void ScriptReadAhead::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  first_place_.clear();
  read_.clear();
  bytes_held_ = 0;
}

void ScriptReadAhead::GiveUpBefore(size_t index) {
  for (size_t i = next_to_take_; i < std::min(index, finished_); ++i) {
    if (read_[i]) bytes_held_ -= read_[i]->footprint();
    read_[i].reset();
  }
  next_to_take_ = index;
}

bool ScriptReadAhead::HasRoomAhead(size_t index) const {
  return index < next_to_take_ ||
         (index < next_to_take_ + most_scripts_ && bytes_held_ < most_bytes_);
}

void ScriptReadAhead::ReadAll() {
  for (size_t i = 0; i < names_.size(); ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this, i] { return stopping_ || HasRoomAhead(i); });
      if (stopping_) return;
      if (i < next_to_take_) {
        // Given up before it was read.
        finished_ = i + 1;
        continue;
      }
    }
    SharedScriptText text;
    try {
      text = reader_(names_[i]);
    } catch (...) {
      // Memory ran out, say: the loader reads the script itself.
      text = nullptr;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (text && i >= next_to_take_) {
        bytes_held_ += text->footprint();
        read_[i] = std::move(text);
      }
      finished_ = i + 1;
    }
    changed_.notify_all();
  }
}

}  // namespace mefgen

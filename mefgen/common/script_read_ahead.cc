// Scripts read ahead on a second thread (see script_read_ahead.h).
#include "mefgen/common/script_read_ahead.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "mefgen/platform/quiet_thread.h"
#include "mefgen/platform/spin.h"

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
  claimed_.assign(names_.size(), false);
  next_to_take_ = 0;
  finished_ = 0;
  bytes_held_ = 0;
  stopping_ = false;
  reader_waiting_ = false;
  taker_waiting_ = false;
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
    WakeReaderIfRoom();
  }
  // A place this thread claimed it read itself already.
  if (!claimed_[index]) WaitUntilRead(index, lock);
  SharedScriptText text = std::move(read_[index]);
  if (text) bytes_held_ -= text->footprint();
  next_to_take_ = index + 1;
  WakeReaderIfRoom();
  return text;
}

void ScriptReadAhead::WaitUntilRead(size_t index, std::unique_lock<std::mutex>& lock) {
  if (finished_ <= index && !stopping_) ReadNextWhileWaiting(index, lock);
  if (finished_ <= index && !stopping_) {
    // The script is usually being read right now: waiting for it a little
    // without the lock costs less than sleeping and being woken.
    lock.unlock();
    SpinUntilFinished(index);
    lock.lock();
  }
  if (finished_ <= index && !stopping_) {
    taker_waiting_ = true;
    read_done_.wait(lock, [this, index] { return finished_ > index || stopping_; });
    taker_waiting_ = false;
  }
}

void ScriptReadAhead::ReadNextWhileWaiting(size_t index, std::unique_lock<std::mutex>& lock) {
  // The reading thread is at work on the place `finished_`, at most
  // `index`: the place after `index` is not begun, and once claimed the
  // reading thread passes it over. This thread takes it later itself, so
  // the text is in place by then.
  const size_t next = index + 1;
  if (next >= names_.size() || next >= next_to_take_ + most_scripts_ || claimed_[next] ||
      bytes_held_ >= most_bytes_) {
    return;
  }
  claimed_[next] = true;
  lock.unlock();
  SharedScriptText text = ReadOne(next, taker_file_);
  lock.lock();
  if (text && !stopping_) {
    bytes_held_ += text->footprint();
    read_[next] = std::move(text);
  }
}

void ScriptReadAhead::SpinUntilFinished(size_t index) const {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point give_up = Clock::now() + kLongestSpin;
  while (finished_.load(std::memory_order_acquire) <= index) {
    for (int k = 0; k < 64; ++k) PauseInSpin();
    if (Clock::now() >= give_up) return;
  }
}

void ScriptReadAhead::WakeReaderIfRoom() {
  // A reading thread that ran out of room is woken once half of it is free
  // again, not at every script taken.
  if (reader_waiting_ && HasRoomAhead(finished_, most_scripts_ / 2)) room_.notify_one();
}

void ScriptReadAhead::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    room_.notify_all();
    read_done_.notify_all();
    thread_.join();
  }
  first_place_.clear();
  read_.clear();
  bytes_held_ = 0;
}

void ScriptReadAhead::GiveUpBefore(size_t index) {
  for (size_t i = next_to_take_; i < std::min(index, finished_.load()); ++i) {
    if (read_[i]) bytes_held_ -= read_[i]->footprint();
    read_[i].reset();
  }
  next_to_take_ = index;
}

bool ScriptReadAhead::HasRoomAhead(size_t index, size_t spare) const {
  // The script to be taken next always has room, whatever the taking thread
  // holds that it read itself.
  if (index <= next_to_take_) return true;
  // With room to spare, half the bytes must be free too; a single script
  // larger than them all is read when nothing else is held.
  const size_t most_bytes = spare == 0 ? most_bytes_ : most_bytes_ / 2;
  return index + spare < next_to_take_ + most_scripts_ &&
         (spare == 0 ? bytes_held_ < most_bytes : bytes_held_ <= most_bytes);
}

std::unique_ptr<ScriptText> ScriptReadAhead::SpareTexts::TakeOne() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!texts_.empty()) {
      std::unique_ptr<ScriptText> text = std::move(texts_.back());
      texts_.pop_back();
      return text;
    }
  }
  return std::make_unique<ScriptText>();
}

void ScriptReadAhead::SpareTexts::GiveBack(const ScriptText* text) {
  // The text was made here, never as a constant: only the texts handed
  // over see it as one.
  std::unique_ptr<ScriptText> spare(const_cast<ScriptText*>(text));
  if (spare->footprint() > kLargestSpareText) return;
  spare->Clear();
  std::lock_guard<std::mutex> lock(mutex_);
  if (texts_.size() < kMostSpareTexts) texts_.push_back(std::move(spare));
}

SharedScriptText ScriptReadAhead::ReadOne(size_t place, FileSource& file) {
  try {
    std::unique_ptr<ScriptText> text = spares_->TakeOne();
    if (!reader_(names_[place], *text, file)) {
      spares_->GiveBack(text.release());
      return nullptr;
    }
    return SharedScriptText(text.release(),
                            [spares = spares_](const ScriptText* done) { spares->GiveBack(done); });
  } catch (...) {
    // Memory ran out, say: the loader reads the script itself.
    return nullptr;
  }
}

void ScriptReadAhead::ReadAll() {
  for (size_t i = 0; i < names_.size(); ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (claimed_[i]) {
        finished_ = i + 1;  // read by the taking thread: it needs no room here
        continue;
      }
      if (!stopping_ && !HasRoomAhead(i, 0)) {
        reader_waiting_ = true;
        room_.wait(lock, [this, i] { return stopping_ || HasRoomAhead(i, most_scripts_ / 2); });
        reader_waiting_ = false;
      }
      if (stopping_) return;
      if (i < next_to_take_ || claimed_[i]) {
        // Given up before it was read, or read by the taking thread.
        finished_ = i + 1;
        continue;
      }
    }
    SharedScriptText text = ReadOne(i, reader_file_);
    bool wake_taker = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (text && i >= next_to_take_) {
        bytes_held_ += text->footprint();
        read_[i] = std::move(text);
      }
      finished_ = i + 1;
      wake_taker = taker_waiting_;
    }
    if (wake_taker) read_done_.notify_one();
  }
}

}  // namespace mefgen

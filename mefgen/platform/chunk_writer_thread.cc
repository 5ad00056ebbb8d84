// Chunks written on a thread of their own (see chunk_writer_thread.h).
#include "mefgen/platform/chunk_writer_thread.h"

#include "mefgen/platform/quiet_thread.h"
#include "mefgen/platform/spin.h"

namespace mefgen {

bool ChunkWriterThread::Hand(std::string_view chunk) {
  if (!Wait()) return false;
  if (!thread_.joinable()) {
    {
      // Stop leaves stopping_ set; a thread started with it still set could end before the chunk
      // reaches it.
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = false;
    }
    thread_ = StartQuietThread([this] { WriteAll(); });
    if (!thread_.joinable()) {
      // Written on the caller's thread. A failure goes into ok_ and is told by the next Hand or
      // Wait, not by this call.
      ok_ = write_(chunk);
      return true;
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    chunk_ = chunk;
    busy_.store(true, std::memory_order_relaxed);
  }
  handed_.notify_one();
  return true;
}

bool ChunkWriterThread::Wait() {
  if (busy_.load(std::memory_order_acquire)) {
    // The chunk is usually written by the time the next one is full; when
    // not, its write is about done.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point give_up = Clock::now() + kLongestSpin;
    while (busy_.load(std::memory_order_acquire) && Clock::now() < give_up) {
      for (int k = 0; k < 64; ++k) PauseInSpin();
    }
  }
  // Needed even when the spin saw the write end: ok_ is guarded by the mutex.
  std::unique_lock<std::mutex> lock(mutex_);
  if (busy_.load(std::memory_order_relaxed)) {
    waiter_asleep_ = true;
    written_.wait(lock, [this] { return !busy_.load(std::memory_order_relaxed); });
    waiter_asleep_ = false;
  }
  return ok_;
}

void ChunkWriterThread::Stop() {
  if (!thread_.joinable()) return;
  Wait();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  handed_.notify_one();
  thread_.join();
}

void ChunkWriterThread::WriteAll() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    handed_.wait(lock, [this] { return stopping_ || busy_.load(std::memory_order_relaxed); });
    // Testing busy_ rather than stopping_ means a chunk still in hand is written before the thread
    // ends.
    if (!busy_.load(std::memory_order_relaxed)) return;  // stopping, nothing in hand
    const std::string_view chunk = chunk_;
    // Unlocked during the write, so that Wait can take the mutex and go to sleep.
    lock.unlock();
    bool ok = false;
    // An exception leaving the thread's function would end the process, so it counts as a failed
    // write.
    try {
      ok = write_(chunk);
    } catch (...) {
      ok = false;
    }
    lock.lock();
    // One failure sticks, even across Stop: each later Hand is refused.
    ok_ = ok_ && ok;
    busy_.store(false, std::memory_order_release);
    if (waiter_asleep_) written_.notify_one();
  }
}

}  // namespace mefgen

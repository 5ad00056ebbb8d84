// Chunks of a file written on a thread of their own: the caller fills its
// next chunk while the one before is written. One chunk at a time is in
// hand; handing the next waits for it. A failed write is told at the next
// hand-over or wait, never lost.
#ifndef MEFGEN_PLATFORM_CHUNK_WRITER_THREAD_H_
#define MEFGEN_PLATFORM_CHUNK_WRITER_THREAD_H_

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

namespace mefgen {

class ChunkWriterThread {
 public:
  // Writes one chunk; false when the write failed. It runs on the writing
  // thread, chunk after chunk in the order handed over.
  using WriteChunk = std::function<bool(std::string_view chunk)>;

  // How long a wait spins before it sleeps: a chunk's write, about.
  static constexpr std::chrono::microseconds kLongestSpin{200};

  explicit ChunkWriterThread(WriteChunk write) : write_(std::move(write)) {}
  ~ChunkWriterThread() { Stop(); }
  ChunkWriterThread(const ChunkWriterThread&) = delete;
  ChunkWriterThread& operator=(const ChunkWriterThread&) = delete;

  // Waits for the chunk in hand, then hands over `chunk`, whose bytes must
  // stay as they are until the next Hand, Wait or Stop returns. The thread
  // is started at the first chunk; when it cannot be, the chunk is written
  // here. False, and `chunk` not handed over, when a write before failed.
  bool Hand(std::string_view chunk);
  // Waits until the chunk in hand is written; false when any write failed.
  bool Wait();
  // Waits, then ends the thread. Hand starts it again.
  void Stop();

 private:
  void WriteAll();

  WriteChunk write_;
  std::mutex mutex_;
  std::condition_variable handed_;   // the writing thread waits for a chunk
  std::condition_variable written_;  // Wait sleeps until the chunk is written
  // Guarded by mutex_, `busy_` also read without it: the chunk in hand,
  // whether it is being written, whether every write so far succeeded,
  // whether the thread is to end, and whether Wait sleeps.
  std::string_view chunk_;
  std::atomic<bool> busy_ = false;
  bool ok_ = true;
  bool stopping_ = false;
  bool waiter_asleep_ = false;
  std::thread thread_;
};

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_CHUNK_WRITER_THREAD_H_

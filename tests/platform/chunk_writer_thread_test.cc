// Chunks written on a thread of their own: every chunk written once, in the
// order handed over, and a failed write told at the next hand-over or wait.
#include "mefgen/platform/chunk_writer_thread.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mefgen {
namespace {

// Keeps what it is asked to write; fails the writes it is told to.
class Recorder {
 public:
  ChunkWriterThread::WriteChunk Writer() {
    return [this](std::string_view chunk) {
      std::lock_guard<std::mutex> lock(mutex_);
      chunks_.emplace_back(chunk);
      threads_.push_back(std::this_thread::get_id());
      return chunks_.size() != fail_at_;
    };
  }
  void FailWrite(size_t number) { fail_at_ = number; }
  std::vector<std::string> chunks() {
    std::lock_guard<std::mutex> lock(mutex_);
    return chunks_;
  }
  std::vector<std::thread::id> threads() {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> chunks_;
  std::vector<std::thread::id> threads_;
  size_t fail_at_ = 0;  // 1-based; 0 for none
};

TEST(ChunkWriterThread, WritesEveryChunkOnceInOrderOffTheCallersThread) {
  Recorder recorder;
  ChunkWriterThread writer(recorder.Writer());
  // Two buffers taking turns, as a caller fills one while the other is
  // written.
  std::string buffers[2];
  std::vector<std::string> expected;
  for (int k = 0; k < 200; ++k) {
    std::string& buffer = buffers[k % 2];
    buffer = "chunk " + std::to_string(k) + std::string(k * 7 % 300, 'x');
    expected.push_back(buffer);
    ASSERT_TRUE(writer.Hand(buffer));
  }
  EXPECT_TRUE(writer.Wait());
  writer.Stop();
  EXPECT_EQ(expected, recorder.chunks());
  for (std::thread::id id : recorder.threads()) EXPECT_NE(std::this_thread::get_id(), id);
}

TEST(ChunkWriterThread, AFailedWriteIsToldAtTheNextHandAndEveryWaitAfter) {
  Recorder recorder;
  recorder.FailWrite(2);
  ChunkWriterThread writer(recorder.Writer());
  EXPECT_TRUE(writer.Hand("one"));
  EXPECT_TRUE(writer.Hand("two"));  // fails on the thread
  EXPECT_FALSE(writer.Hand("three"));
  EXPECT_FALSE(writer.Wait());
  writer.Stop();
  EXPECT_EQ((std::vector<std::string>{"one", "two"}), recorder.chunks());
}

TEST(ChunkWriterThread, StartsAgainAfterStopAndStopsWhenDestroyed) {
  Recorder recorder;
  {
    ChunkWriterThread writer(recorder.Writer());
    writer.Stop();  // nothing started: nothing to stop
    EXPECT_TRUE(writer.Hand("before"));
    writer.Stop();
    EXPECT_TRUE(writer.Hand("after"));
  }
  EXPECT_EQ((std::vector<std::string>{"before", "after"}), recorder.chunks());
}

}  // namespace
}  // namespace mefgen

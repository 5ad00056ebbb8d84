// Scripts read ahead: while the interpreter walks one document, a second
// thread reads the scripts of the documents after it from their files, so
// that opening and reading them (most of a run's time in the kernel) is done
// by the time they are needed. Only what was read whole up to its end line
// is handed over; anything else (a missing file, a failed read, a script
// without an end line) is left for the loader to read again itself, so that
// it fails, and says why, exactly where it would have without reading ahead.
// The thread reads only; it holds at most a few scripts at a time. The room
// of a text handed over comes back to it once the run lets go of the text,
// for a later script: the threads then hardly ever allocate from the heap
// they share.
#ifndef MEFGEN_COMMON_SCRIPT_READ_AHEAD_H_
#define MEFGEN_COMMON_SCRIPT_READ_AHEAD_H_

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "mefgen/common/script_text.h"
#include "mefgen/platform/file_source.h"

namespace mefgen {

class ScriptReadAhead {
 public:
  // Reads the script of that name into `text` (empty, with room perhaps
  // left from an earlier script) through `file`, a source each thread keeps
  // for its reads; true when it was read whole, up to its end line. It runs
  // on the reading thread, and on the taking thread when that helps, so it
  // must touch nothing but the file it reads, `file` and `text`.
  using Reader = std::function<bool(const std::string& name, ScriptText& text, FileSource& file)>;

  // At most this many scripts, and this many bytes of them (one script
  // however large), are held ahead of the one last taken.
  static constexpr size_t kMostScriptsAhead = 16;
  static constexpr size_t kMostBytesAhead = 1 << 20;
  // At most this many texts let go of are kept for their room, each of at
  // most this size.
  static constexpr size_t kMostSpareTexts = 32;
  static constexpr size_t kLargestSpareText = 256 << 10;
  // How long Take waits for a script being read before it sleeps: some
  // scripts' worth of reading.
  static constexpr std::chrono::microseconds kLongestSpin{50};

  ScriptReadAhead() = default;
  ~ScriptReadAhead() { Stop(); }
  ScriptReadAhead(const ScriptReadAhead&) = delete;
  ScriptReadAhead& operator=(const ScriptReadAhead&) = delete;

  // Starts reading the scripts named, in that order; a name given more
  // than once is read at its first place. Nothing is read ahead when no
  // thread can be started. Stops a reading started before.
  void Start(std::vector<std::string> names, Reader reader, size_t most_scripts = kMostScriptsAhead,
             size_t most_bytes = kMostBytesAhead);

  // The script of that name as read ahead, or null when it was not (or
  // could not be) read ahead. Scripts are taken in the order they were
  // named: taking one gives up those named before it that were not taken,
  // and a name too far ahead of the last taken is not waited for.
  SharedScriptText Take(const std::string& name);

  // Stops the thread and lets go of every script not taken; Take then
  // answers null. Does nothing when no reading was started.
  void Stop();

 private:
  // Texts whose room is used again. Shared with the texts handed over,
  // which may outlive the reading.
  class SpareTexts {
   public:
    SpareTexts() { texts_.reserve(kMostSpareTexts); }
    std::unique_ptr<ScriptText> TakeOne();
    void GiveBack(const ScriptText* text);

   private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<ScriptText>> texts_;
  };

  void ReadAll();
  // Reads the script named at `place` through `file`; null when it could
  // not be read whole.
  SharedScriptText ReadOne(size_t place, FileSource& file);
  // Waits until the reading thread is past `index`, helping it first.
  // Called with the lock held; returns with it held.
  void WaitUntilRead(size_t index, std::unique_lock<std::mutex>& lock);
  // While the script at `index` is still being read, the taking thread
  // reads the one after it itself, unless the reading thread has begun it.
  // Called with the lock held; returns with it held.
  void ReadNextWhileWaiting(size_t index, std::unique_lock<std::mutex>& lock);
  // Lets go of the scripts before `index`, taken or not.
  void GiveUpBefore(size_t index);
  // Whether the script at `index` may be read now, with room for `spare`
  // more scripts after it.
  bool HasRoomAhead(size_t index, size_t spare) const;
  // Called with the lock held, after room was made.
  void WakeReaderIfRoom();
  // Waits without the lock, a short while at most, for the script at
  // `index` to be read.
  void SpinUntilFinished(size_t index) const;

  Reader reader_;
  std::shared_ptr<SpareTexts> spares_ = std::make_shared<SpareTexts>();
  std::vector<std::string> names_;
  std::unordered_map<std::string, size_t> first_place_;
  size_t most_scripts_ = 0;
  size_t most_bytes_ = 0;

  std::mutex mutex_;
  std::condition_variable room_;       // the reading thread waits for room
  std::condition_variable read_done_;  // Take waits for a script being read
  // Guarded by mutex_: the scripts read and not yet taken or given up, the
  // first place not yet given up (changed only by the thread that takes, so
  // it may read it without the lock), how many places the reading thread
  // has finished (or left to the taking thread), whether it is to stop,
  // and which thread waits for the other.
  std::vector<SharedScriptText> read_;
  std::vector<bool> claimed_;  // places the taking thread reads itself
  size_t next_to_take_ = 0;
  std::atomic<size_t> finished_ = 0;  // also read without the lock
  size_t bytes_held_ = 0;
  bool stopping_ = false;
  bool reader_waiting_ = false;
  bool taker_waiting_ = false;

  FileSource reader_file_;  // the reading thread's
  FileSource taker_file_;   // the taking thread's
  std::thread thread_;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_SCRIPT_READ_AHEAD_H_

// Scripts read ahead: while the interpreter walks one document, a second
// thread reads the scripts of the documents after it from their files, so
// that opening and reading them (most of a run's time in the kernel) is done
// by the time they are needed. Only what was read whole up to its end line
// is handed over; anything else (a missing file, a failed read, a script
// without an end line) is left for the loader to read again itself, so that
// it fails, and says why, exactly where it would have without reading ahead.
// The thread reads only; it holds at most a few scripts at a time.
#ifndef MEFGEN_COMMON_SCRIPT_READ_AHEAD_H_
#define MEFGEN_COMMON_SCRIPT_READ_AHEAD_H_

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "mefgen/common/script_text.h"

namespace mefgen {

class ScriptReadAhead {
 public:
  // Reads the script of that name whole, up to its end line; null when it
  // cannot. It runs on the reading thread, so it must touch nothing but the
  // file it reads.
  using Reader = std::function<SharedScriptText(const std::string& name)>;

  // At most this many scripts, and this many bytes of them (one script
  // however large), are held ahead of the one last taken.
  static constexpr size_t kMostScriptsAhead = 16;
  static constexpr size_t kMostBytesAhead = 1 << 20;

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
  void ReadAll();
  // Lets go of the scripts before `index`, taken or not.
  void GiveUpBefore(size_t index);
  bool HasRoomAhead(size_t index) const;

  Reader reader_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, size_t> first_place_;
  size_t most_scripts_ = 0;
  size_t most_bytes_ = 0;

  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_: the scripts read and not yet taken or given up, the
  // first place not yet given up (changed only by the thread that takes, so
  // it may read it without the lock), how many places the reading thread
  // has finished, and whether it is to stop.
  std::vector<SharedScriptText> read_;
  size_t next_to_take_ = 0;
  size_t finished_ = 0;
  size_t bytes_held_ = 0;
  bool stopping_ = false;

  std::thread thread_;
};

}  // namespace mefgen

#endif  // MEFGEN_COMMON_SCRIPT_READ_AHEAD_H_

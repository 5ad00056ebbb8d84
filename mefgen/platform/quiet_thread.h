// A thread that takes no signals: signals to the run (a terminal's Ctrl+C,
// the end of a child process the run waits for) stay with the main thread,
// which handles or waits for them.
#ifndef MEFGEN_PLATFORM_QUIET_THREAD_H_
#define MEFGEN_PLATFORM_QUIET_THREAD_H_

#include <functional>
#include <thread>

namespace mefgen {

// Starts `work` on a new thread with every signal blocked; an empty thread
// when none can be started.
std::thread StartQuietThread(std::function<void()> work);

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_QUIET_THREAD_H_

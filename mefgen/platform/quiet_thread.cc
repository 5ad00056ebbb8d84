// Threads that take no signals (see quiet_thread.h).
#include "mefgen/platform/quiet_thread.h"

#include <pthread.h>
#include <signal.h>

#include <system_error>
#include <utility>

namespace mefgen {

std::thread StartQuietThread(std::function<void()> work) {
  // A new thread starts with the signal mask of the thread that makes it.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  std::thread thread;
  try {
    thread = std::thread(std::move(work));
  } catch (const std::system_error&) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return thread;
}

}  // namespace mefgen

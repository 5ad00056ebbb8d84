// Starting the schema validator (see child_process.h).
#include "mefgen/platform/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <vector>

#include "mefgen/platform/open_file.h"

extern char** environ;

namespace mefgen {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

int64_t NowNanoseconds() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool IsEndingSignal(int signal) {
  for (int ending : kEndingSignals) {
    if (signal == ending) return true;
  }
  return false;
}

// The blocked signals of the wait: the child's end and the ending signals,
// taken by sigtimedwait instead of their handlers or default actions.
sigset_t WatchedSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGCHLD);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

// Kills the group of `pid` and reaps `pid`; gives its wait status.
int KillGroupAndReap(pid_t pid) {
  // Until `pid` is reaped its number, and so the group's, cannot be reused.
  ::kill(-pid, SIGKILL);
  int status = 0;
  pid_t waited;
  do {
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited == pid ? status : -1;
}

// Waits until `pid` has ended (without reaping it) or the time is up.
// Answers true when the time ran out. An ending signal that the run does not
// ignore kills the group and ends the run (the killed program is left for
// whoever reaps the run's children).
bool WaitForEnd(pid_t pid, int time_limit_seconds, const sigset_t& watched,
                const sigset_t& previous_mask) {
  const int64_t deadline = NowNanoseconds() + int64_t{time_limit_seconds} * 1000000000;
  for (;;) {
    siginfo_t info = {};
    if (::waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
      if (info.si_pid == pid) return false;
    } else if (errno != EINTR) {
      return false;  // nothing to wait for; the reaping says what happened
    }
    int64_t remaining = deadline - NowNanoseconds();
    if (remaining <= 0) return true;
    timespec timeout = {static_cast<time_t>(remaining / 1000000000),
                        static_cast<long>(remaining % 1000000000)};
    int signal = ::sigtimedwait(&watched, &info, &timeout);
    if (!IsEndingSignal(signal)) continue;  // the child's end, the time, or EINTR
    struct sigaction action;
    if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
    ::kill(-pid, SIGKILL);
    ::sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
    ::raise(signal);
    return false;  // only when a handler of the run took the signal
  }
}

}  // namespace

ChildOutcome RunWithOutputFile(const std::string& program, const std::string& argument,
                               const std::string& output_path, int time_limit_seconds) {
  ChildOutcome outcome;
  // The output file exists afterwards even when the program cannot start,
  // as it would after a redirection.
  int out = CreateFreshFile(output_path);
  if (out < 0) return outcome;

  // The wait needs the child's SIGCHLD and the child to stay for reaping,
  // even when the host started the run with SIGCHLD ignored.
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  struct sigaction previous_chld;
  ::sigaction(SIGCHLD, &default_action, &previous_chld);
  const sigset_t watched = WatchedSignals();
  sigset_t previous_mask;
  ::sigprocmask(SIG_BLOCK, &watched, &previous_mask);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &previous_mask);
  // The run ignores SIGXFSZ (a full file fails its write instead); the
  // program gets the default action.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);

  std::vector<char*> argv = {const_cast<char*>(program.c_str()),
                             const_cast<char*>(argument.c_str()), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(out);
  int status = -1;
  if (rc == 0) {
    outcome.timed_out = WaitForEnd(pid, time_limit_seconds, watched, previous_mask);
    status = KillGroupAndReap(pid);
  }
  ::sigprocmask(SIG_SETMASK, &previous_mask, nullptr);
  ::sigaction(SIGCHLD, &previous_chld, nullptr);
  if (status == -1) return outcome;

  // Older C libraries report a failed exec only as exit status 127 after the
  // start; the report is then empty, which refuses the return all the same.
  outcome.started = true;
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}

}  // namespace mefgen

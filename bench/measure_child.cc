// Runs one program and measures it for the scaling benchmark: wall time,
// CPU time (user and system, its own children's included) and peak memory
// (from the rusage that wait4 gives). It runs as a small process of its own
// because a child's peak memory counts what the parent held when it forked.
//
// Usage: measure_child FOLDER STDOUT_FILE STDERR_FILE RESULT_FILE PROGRAM [ARG...]
// The program runs in FOLDER with standard input from /dev/null; RESULT_FILE
// receives "seconds cpu_seconds peak_kb exited_with_0".
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace {

// Every measured program is killed when it runs longer than this.
constexpr unsigned kTimeLimitSeconds = 4 * 3600;

double Seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr,
                 "usage: measure_child FOLDER STDOUT STDERR RESULT_FILE PROGRAM [ARG...]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::chdir(argv[1]) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::alarm(kTimeLimitSeconds);  // the default action of SIGALRM ends it
    ::execv(argv[5], argv + 5);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::FILE* result = std::fopen(argv[4], "w");
  if (result == nullptr) return 1;
  std::fprintf(result, "%.6f %.6f %ld %d\n", seconds,
               Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss,
               WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0);
  return std::fclose(result) == 0 ? 0 : 1;
}

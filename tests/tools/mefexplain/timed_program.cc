// Runs a program for a test with a time limit (see timed_program.h).
#include "tests/tools/mefexplain/timed_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Runs a program with its output sent to two temporary files, polls until it ends or the time is
// up, then kills its process group and reads the files back. RunTimed reports a failed start
// through the result's started flag and removes the files in that case too. FindOnPath is
// independent of it and only looks a program up.
extern char** environ;

namespace mefgen::testing {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, and a failed removal is ignored instead of
// throwing.
std::string ReadAndRemove(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  std::error_code ignored;
  fs::remove(path, ignored);
  return text.str();
}

std::string TempFile(const char* kind) {
  std::string pattern = (fs::temp_directory_path() / "mefgen-timed-XXXXXX").string() + kind;
  // The suffix length tells mkstemps where the six X characters end, since it replaces them in
  // place.
  int fd = ::mkstemps(pattern.data(), static_cast<int>(std::char_traits<char>::length(kind)));
  if (fd >= 0) ::close(fd);
  return pattern;
}

}  // namespace

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;
    std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::string();
}

TimedRun RunTimed(const std::vector<std::string>& argv, int seconds) {
  TimedRun run;
  const std::string out_path = TempFile(".out");
  const std::string err_path = TempFile(".err");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A program that reads its input gets end of file at once instead of waiting until the time
  // limit.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_TRUNC,
                                   0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_TRUNC,
                                   0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the child leader of a new group whose number is its own pid, which is why
  // kill(-pid) reaches the child's group and not the test's.
  posix_spawnattr_setpgroup(&attributes, 0);

  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc == 0) {
    run.started = true;
    // The steady clock keeps the limit right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
      pid_t done = ::waitpid(pid, &status, WNOHANG);
      if (done == pid) break;
      if (done < 0) break;
      if (std::chrono::steady_clock::now() >= deadline) {
        run.timedOut = true;
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Whatever the program left running in its group goes too.
    ::kill(-pid, SIGKILL);
    // A program ended by a signal keeps exitStatus at -1.
    if (!run.timedOut && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  }
  run.output = ReadAndRemove(out_path);
  run.errors = ReadAndRemove(err_path);
  return run;
}

}  // namespace mefgen::testing

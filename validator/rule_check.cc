// Runs each rules file in a child process with a time limit and gathers the
// lines it reports through a pipe.
#include "validator/rule_check.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>

#include "validator/rule_file.h"

namespace mefvalidate {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// What a child may send back; kMaxListedFindings lines of a few hundred bytes
// fit many times over.
constexpr size_t kMaxChildOutputBytes = 1024 * 1024;

// One report line a pipe: 'E' (error) or 'N' (informational), the line, "\n".
// Report lines never hold a line end (FoldMessage removed them).
std::string Encode(const Report& report) {
  std::string text;
  for (const std::string& error : report.errors) text += "E" + error + "\n";
  for (const std::string& note : report.notes) text += "N" + note + "\n";
  return text;
}

bool Decode(std::string_view text, Report& report) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    if (end == std::string_view::npos || end == 0) return false;
    std::string line(text.substr(1, end - 1));
    if (text[0] == 'E') {
      report.errors.push_back(line);
    } else if (text[0] == 'N') {
      report.notes.push_back(line);
    } else {
      return false;
    }
    text.remove_prefix(end + 1);
  }
  return true;
}

[[noreturn]] void RunChild(int out, const fs::path& file, xmlDoc* doc) {
  std::string text = Encode(CheckRuleFile(file, doc));
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t wrote = write(out, rest.data(), rest.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) _exit(2);
    rest.remove_prefix(static_cast<size_t>(wrote));
  }
  // _exit: the parent's buffers and exit handlers are the parent's alone.
  _exit(0);
}

// Reads the child's output until it closes the pipe or `deadline` passes.
// False on the deadline.
bool ReadUntil(int in, Clock::time_point deadline, std::string& output, bool& too_long) {
  char chunk[65536];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{in, POLLIN, 0};
    int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) continue;
    ssize_t got = read(in, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    if (output.size() + static_cast<size_t>(got) > kMaxChildOutputBytes) {
      too_long = true;
      return true;
    }
    output.append(chunk, static_cast<size_t>(got));
  }
}

void CheckInChild(const fs::path& file, xmlDoc* doc, Clock::time_point deadline, int seconds,
                  Report& report) {
  const std::string where = "Rules " + file.string() + ": ";
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    AddError(report, where + "cannot be run: " + std::strerror(errno));
    return;
  }
  pid_t pid = fork();
  if (pid < 0) {
    AddError(report, where + "cannot be run: " + std::strerror(errno));
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return;
  }
  if (pid == 0) {
    close(pipe_fds[0]);
    RunChild(pipe_fds[1], file, doc);
  }
  close(pipe_fds[1]);
  std::string output;
  bool too_long = false;
  bool finished = ReadUntil(pipe_fds[0], deadline, output, too_long);
  close(pipe_fds[0]);
  if (!finished || too_long) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!finished) {
    AddError(report, where + "the rules did not finish within the " + std::to_string(seconds) +
                         " seconds allowed for rules; they were stopped");
    return;
  }
  Report child;
  if (too_long || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Decode(output, child)) {
    std::string how =
        too_long ? "wrote more than " + std::to_string(kMaxChildOutputBytes) + " bytes of findings"
        : WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                              : "ended without its findings";
    AddError(report, where + "the rule check " + how + "; the rules were not checked");
    return;
  }
  report.errors.insert(report.errors.end(), child.errors.begin(), child.errors.end());
  report.notes.insert(report.notes.end(), child.notes.begin(), child.notes.end());
}

}  // namespace

void CheckBusinessRules(const std::vector<fs::path>& files, xmlDoc* doc, int seconds,
                        Report& report) {
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
  for (const fs::path& file : files) CheckInChild(file, doc, deadline, seconds, report);
}

}  // namespace mefvalidate

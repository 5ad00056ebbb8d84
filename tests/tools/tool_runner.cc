// Runs the built tools and Python as child processes (fork and exec, so that a
// file-size limit and a start gate can be set up in between) with a time limit.
#include "tests/tools/tool_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Runs a program in two halves: StartTool forks a child whose output goes to files in its own
// scratch folder, and WaitTool waits for it and reads those files back. RunTool joins the halves,
// and RunMefpack and RunMefvalidate fill in its command line. Keeping the halves apart lets a test
// start several children, hold them at a StartGate and release them together. The child's
// environment is this process's own, taken from here, with the changes in ToolOptions applied.
extern char** environ;

namespace {

// A variable that is set but empty counts as not set.
fs::path EnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? fs::path(value) : fs::path(fallback);
}

std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text = *entry;
    // Drops inherited entries that are about to be replaced, so that no name appears twice in the
    // child's environment.
    if (changes.count(text.substr(0, text.find('='))) == 0) env.push_back(text);
  }
  for (const auto& [name, value] : changes) env.push_back(name + "=" + value);
  return env;
}

// The pointers lead into the caller's strings, which must stay alive and unchanged until the child
// has called execve. The closing null is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecChild(char** argv, char** envp, const ToolOptions& options,
                            const char* out_path, const char* err_path) {
  int in = open("/dev/null", O_RDONLY);
  int out = options.stdout_to_dev_full ? open("/dev/full", O_WRONLY)
                                       : open(out_path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int err = open(err_path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Exit status 126 means the setup failed and 127 that the program could not be started. _exit
  // skips the exit handlers and stream flushing of the copied parent.
  if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
    _exit(126);
  if (options.file_size_limit >= 0) {
    struct rlimit limit {};
    // The limit survives execve and also applies to the files that take the child's output.
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(options.file_size_limit);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  if (options.gate != nullptr) {
    // The child must close its own copy of the write end, or its read below would never see end of
    // file.
    close(options.gate->fds[1]);
    char byte;
    // No byte is ever sent. read blocks until the last write end is closed and then returns 0; a
    // negative result with EINTR is only an interruption.
    while (read(options.gate->fds[0], &byte, 1) < 0 && errno == EINTR) {
    }
    close(options.gate->fds[0]);
  }
  execve(argv[0], argv, envp);
  _exit(127);
}

}  // namespace

ScratchFolder::ScratchFolder() : ScratchFolder(fs::temp_directory_path()) {}

ScratchFolder::ScratchFolder(const fs::path& base) {
  // mkdtemp replaces the X characters in place, so afterwards the string holds the real folder
  // name.
  std::string pattern = (base / "mefpack-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

ScratchFolder::~ScratchFolder() {
  // Errors go into ec because a destructor must not throw.
  std::error_code ec;
  // A test may have left a folder without write permission behind.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  // Each folder gets its permissions back in the loop body, before the increment descends into it.
  // Links are skipped, as fs::permissions would change their target, possibly outside this folder.
  for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path, ec);
}

fs::path MemoryBackedTemp() {
  const fs::path shm = "/dev/shm";
  if (access(shm.c_str(), W_OK | X_OK) == 0 && fs::is_directory(shm)) return shm;
  return fs::temp_directory_path();
}

fs::path SourceDir() { return EnvOr("MEFGEN_SOURCE_DIR", MEFGEN_DEFAULT_SOURCE_DIR); }
fs::path BuildDir() { return EnvOr("MEFGEN_BUILD_DIR", MEFGEN_DEFAULT_BUILD_DIR); }

void WriteFile(const fs::path& path, const std::string& content) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // Writes are buffered, so an error such as a full disk may only show at the flush.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// A file that can't be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A final line feed adds no empty line: "a\nb\n" gives two lines. A CR before the line feed stays
// in the line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

StartGate::StartGate() {
  // Close-on-exec keeps both ends out of the programs started; an inherited write end would hold
  // the gate shut.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

StartGate::~StartGate() {
  for (int fd : fds)
    if (fd >= 0) close(fd);
}

void StartGate::Open() {
  close(fds[1]);
  // Marks the end as closed so that the destructor doesn't close the number again after it may
  // have been reused.
  fds[1] = -1;
}

StartedTool StartTool(const std::vector<std::string>& argv, const ToolOptions& options) {
  StartedTool started;
  started.timeout_seconds = options.timeout_seconds;
  started.outputs = std::make_unique<ScratchFolder>();
  std::string out_path = (started.outputs->path / "out").string();
  std::string err_path = (started.outputs->path / "err").string();
  // Strings and pointer lists are all built before the fork, because allocating memory in the
  // child is not async-signal-safe.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = ChildEnvironment(options.env);
  std::vector<char*> arg_pointers = Pointers(args);
  std::vector<char*> env_pointers = Pointers(env);
  started.pid = fork();
  if (started.pid < 0) throw std::runtime_error("fork failed");
  if (started.pid == 0)
    ExecChild(arg_pointers.data(), env_pointers.data(), options, out_path.c_str(),
              err_path.c_str());
  return started;
}

int WaitForExit(pid_t pid, int timeout_seconds) {
  int status = 0;
  timespec pause{0, 5 * 1000 * 1000};
  // Polls in 5 ms steps up to the time limit, then kills the child.
  for (long waited = 0;; waited += 5) {
    // Returns 0 while the child is still running, which falls through to the time check and the
    // sleep.
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
    if (waited >= timeout_seconds * 1000L) {
      kill(pid, SIGKILL);
      // Collects the killed child so that it doesn't remain as a zombie.
      waitpid(pid, &status, 0);
      return -1;
    }
    nanosleep(&pause, nullptr);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads the outputs only after the child has ended, when they are complete. The time limit counts
// from this call, not from StartTool.
ToolRun WaitTool(StartedTool& started) {
  ToolRun run;
  run.exit_status = WaitForExit(started.pid, started.timeout_seconds);
  run.out = ReadFile(started.outputs->path / "out");
  run.err = ReadFile(started.outputs->path / "err");
  return run;
}

ToolRun RunTool(const std::vector<std::string>& argv, const ToolOptions& options) {
  StartedTool started = StartTool(argv, options);
  return WaitTool(started);
}

ToolRun RunMefpack(const std::vector<std::string>& args, const ToolOptions& options) {
  std::vector<std::string> argv{(BuildDir() / "mefpack").string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunTool(argv, options);
}

ToolRun RunMefvalidate(const fs::path& file, const fs::path& schemas) {
  ToolOptions options;
  options.env["MEFVALIDATE_SCHEMAS"] = schemas.string();
  return RunTool({(BuildDir() / "mefvalidate").string(), file.string()}, options);
}

fs::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  // As in a shell, the first match wins and an empty PATH entry means the current folder.
  while (std::getline(folders, folder, ':')) {
    fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Test helpers for the tools: scratch folders, files, and the built programs
// (mefpack, mefvalidate) or Python run as child processes with a time limit.
#ifndef MEFGEN_TESTS_TOOLS_TOOL_RUNNER_H_
#define MEFGEN_TESTS_TOOLS_TOOL_RUNNER_H_

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// A fresh folder under the system temp folder (or under `base`), removed with
// everything in it.
struct ScratchFolder {
  ScratchFolder();
  explicit ScratchFolder(const fs::path& base);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  fs::path path;
};

// A folder in memory (/dev/shm) where there is one, else the system temp
// folder: flushing a file to disk there costs nothing.
fs::path MemoryBackedTemp();

// The checkout and the build folder (MEFGEN_SOURCE_DIR and MEFGEN_BUILD_DIR win).
fs::path SourceDir();
fs::path BuildDir();

void WriteFile(const fs::path& path, const std::string& content);
std::string ReadFile(const fs::path& path);
std::vector<std::string> Lines(const std::string& text);

// What a child left: its exit status (-1 when it did not exit by itself, as
// when it was killed at its time limit) and its two outputs.
struct ToolRun {
  int exit_status = -1;
  std::string out;
  std::string err;
};

// Lets children started with it wait until all of them are there, so that
// they run at the same time.
struct StartGate {
  StartGate();
  ~StartGate();
  void Open();  // releases every child waiting at the gate
  int fds[2] = {-1, -1};
};

// clang-format off
struct ToolOptions {
  std::map<std::string, std::string> env;  // variables set (or replaced) for the child
  long long file_size_limit = -1;          // RLIMIT_FSIZE in bytes; -1: none
  bool stdout_to_dev_full = false;         // standard output is /dev/full
  StartGate* gate = nullptr;               // wait at this gate before starting
  int timeout_seconds = 120;               // killed after this
};
// clang-format on

struct StartedTool {
  pid_t pid = -1;
  int timeout_seconds = 0;
  std::unique_ptr<ScratchFolder> outputs;
};

// Waits for the child `pid` up to `timeout_seconds`, then kills it. Its exit
// status, or -1 when it did not exit by itself.
int WaitForExit(pid_t pid, int timeout_seconds);

StartedTool StartTool(const std::vector<std::string>& argv, const ToolOptions& options = {});
ToolRun WaitTool(StartedTool& started);
ToolRun RunTool(const std::vector<std::string>& argv, const ToolOptions& options = {});

// build/mefpack with `args`.
ToolRun RunMefpack(const std::vector<std::string>& args, const ToolOptions& options = {});

// build/mefvalidate on `file` with the schema folder `schemas`.
ToolRun RunMefvalidate(const fs::path& file, const fs::path& schemas);

// The program `name` found on PATH; empty when there is none.
fs::path FindOnPath(const std::string& name);

#endif  // MEFGEN_TESTS_TOOLS_TOOL_RUNNER_H_

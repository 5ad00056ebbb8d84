// Test fixtures for the generator (see fixture.h).
#include "tests/support/fixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mefgen::testing {

namespace fs = std::filesystem;

// Builds a scratch folder under the system's temporary folder, fills it with host files, and runs
// the generator there, either as a child process through the shell (RunProgram) or inside the test
// (TestRun). The RunFolder helpers take paths relative to that folder, and most of them end in
// Write or MakeFolder. TestRun changes the current folder and FileSizeLimit the file-size limit
// and a signal handler, which belong to the whole process, so their lifetimes must nest. Declare
// the RunFolder before the TestRun, so that the run leaves the folder before it is deleted.
std::string CrLf(std::initializer_list<std::string> lines) {
  return CrLf(std::vector<std::string>(lines));
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string BuildDir() {
  const char* dir = std::getenv("MEFGEN_BUILD_DIR");
  return dir != nullptr ? dir : MEFGEN_DEFAULT_BUILD_DIR;
}

std::string SourceDir() {
  const char* dir = std::getenv("MEFGEN_SOURCE_DIR");
  return dir != nullptr ? dir : MEFGEN_DEFAULT_SOURCE_DIR;
}

RunFolder::RunFolder() {
  std::string pattern = (fs::temp_directory_path() / "mefgen-test-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so path_ is taken from pattern only after the
  // call.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

RunFolder::~RunFolder() {
  std::error_code ignored;
  // The error_code form keeps the destructor from throwing; a folder that can't be removed is left
  // behind.
  fs::remove_all(path_, ignored);
}

void RunFolder::Write(const std::string& relative, const std::string& content) const {
  fs::path file = fs::path(path_) / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
}

void RunFolder::MakeFolder(const std::string& relative) const {
  fs::create_directories(fs::path(path_) / relative);
}

// A missing file reads as an empty string, just like an empty one; Exists tells them apart.
std::string RunFolder::Read(const std::string& relative) const {
  std::ifstream in(fs::path(path_) / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool RunFolder::Exists(const std::string& relative) const {
  return fs::exists(fs::path(path_) / relative);
}

void RunFolder::MakeHostFolders() const {
  for (const char* folder : {"MEF2020", "XUS2020", "E-FILE", "PRDATA"}) MakeFolder(folder);
}

void RunFolder::WriteScript(const std::string& name, const std::vector<std::string>& lines) const {
  std::vector<std::string> all = lines;
  all.push_back("&f");
  Write("MEF2020/" + name + ".hss", CrLf(all));
}

void RunFolder::WritePrintData(const std::vector<std::string>& lines) const {
  // The index names the file with the host's backslash, while Write takes the same path with '/'.
  Write("CURFILE.TXT", CrLf({"PRDATA\\R0001.TXT"}));
  Write("PRDATA/R0001.TXT", CrLf(lines));
}

void RunFolder::WriteValidator(const std::string& report) const {
  // The quoted REPORT mark keeps the shell from expanding $ or backquotes in the report. A report
  // line that is just REPORT would end the text early.
  std::string script = "#!/bin/sh\ncat <<'REPORT'\n" + report + "\nREPORT\n";
  Write("XUS2020/XMLSchemaValidator.exe", script);
  ::chmod((fs::path(path_) / "XUS2020/XMLSchemaValidator.exe").c_str(), 0755);
}

void RunFolder::InstallSampleReturn() const {
  const fs::path sample = fs::path(SourceDir()) / "tests/data/sample-return";
  for (const char* part : {"CURFILE.TXT", "MEF2020", "PRDATA"}) {
    fs::copy(sample / part, fs::path(path_) / part, fs::copy_options::recursive);
  }
  // The recursive copy below creates schemas but not its parent, so XUS2020 must exist first.
  MakeHostFolders();
  fs::copy(sample / "schemas", fs::path(path_) / "XUS2020/schemas", fs::copy_options::recursive);
  fs::copy_file(BuildDir() + "/mefvalidate", path_ + "/XUS2020/XMLSchemaValidator.exe");
}

ProgramRun RunProgram(const RunFolder& folder, const std::string& keys,
                      const ProgramSettings& settings) {
  const std::string keys_file = folder.path() + "/.keys";
  const std::string screen_file = folder.path() + "/.screen";
  const std::string status_file = folder.path() + "/.status";
  {
    // The inner block closes the stream, so the keys are on disk before the shell opens the file.
    std::ofstream out(keys_file, std::ios::binary);
    out << keys;
  }
  // The project's validator, when a test installs it, finds its schemas and
  // rules beside itself: a variable left in the caller's environment must not
  // redirect it.
  const std::string clean_env =
      "unset MEFVALIDATE_SCHEMAS MEFVALIDATE_CHECK MEFVALIDATE_RULES MEFVALIDATE_RULES_TIMEOUT; ";
  // These settings apply in the pipeline's subshell, not in the test process. The steps are
  // chained with &&, so the program doesn't start if one of them fails.
  std::string limits = "umask " + settings.umask + " && ";
  if (settings.file_size_blocks > 0) {
    limits += "ulimit -f " + std::to_string(settings.file_size_blocks) + " && ";
  }
  // The screen goes through a pipe, so that a file-size limit on the run
  // never cuts it short; the status is the program's own, or 128 + the
  // signal that ended it.
  std::string command = "{ " + clean_env + "cd '" + folder.path() + "' && " + limits + "env " +
                        settings.environment + " timeout -s KILL 120 '" + BuildDir() +
                        "/mefgen' <'" + keys_file + "' 2>&1; echo $? >'" + status_file +
                        "'; } | cat >'" + screen_file + "'";
  ProgramRun run;
  std::system(command.c_str());
  std::ifstream status(status_file);
  int code = -1;
  // Codes from 124 up come from timeout, env or a signal: 3 stays 3, but a run killed at the time
  // limit gives 137 and becomes -1. Without a readable status the default -1 stands.
  if (status >> code) run.exit_status = code < 124 ? code : -1;
  std::ifstream in(screen_file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  run.screen = text.str();
  fs::remove(keys_file);
  fs::remove(screen_file);
  fs::remove(status_file);
  return run;
}

LongLineSource::LongLineSource(uint64_t length, char fill, std::string tail)
    : left_(length), block_(1 << 20, fill), tail_(std::move(tail)) {}

std::string_view LongLineSource::Next() {
  if (left_ > 0) {
    // One 1 MiB block serves for the whole line: a length of 2.5 MiB gives views of 1, 1 and 0.5
    // MiB, then the tail, then an empty view. The views point into this object and must not
    // outlive it.
    uint64_t piece = std::min<uint64_t>(left_, block_.size());
    left_ -= piece;
    return std::string_view(block_).substr(0, piece);
  }
  if (tail_sent_) return std::string_view();
  tail_sent_ = true;
  return tail_;
}

bool ProcessEnds(const std::string& pid) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string number, name, state;
    // An unreadable stat file counts as ended. With 10 ms between tries, 500 tries wait about five
    // seconds.
    if (!(stat >> number >> name >> state) || state == "Z" || state == "X") return true;
    ::usleep(10000);
  }
  return false;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
  rlimit limit;
  ::getrlimit(RLIMIT_FSIZE, &limit);
  saved_limit_ = limit.rlim_cur;
  // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft one
  // again.
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit;
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = saved_limit_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, saved_handler_);
}

TestRun::TestRun(const RunFolder& folder, std::vector<int> keys)
    : saved_folder_(fs::current_path().string()),
      console_(nullptr, false),
      keys_(std::move(keys)),
      ctx_(console_, [this] {
        if (keys_taken_ < static_cast<int>(keys_.size())) return keys_[keys_taken_++];
        // Counts keys asked for past the list too: two listed keys and three requests give
        // keys_taken() of 3.
        ++keys_taken_;
        // The cast gives both returns the type int, which the lambda's deduced return type needs.
        return static_cast<int>('x');
      }) {
  fs::current_path(folder.path());
}

TestRun::~TestRun() {
  ctx_.xml.CloseQuietly();
  std::error_code ignored;
  fs::current_path(saved_folder_, ignored);
}

// Rows count from 1, so row 0 also gives an empty string. Only the line feed is removed; a
// carriage return would stay in the row.
std::string ScreenRow(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  for (int r = 1; std::getline(in, line); ++r) {
    if (r == row) return line;
  }
  return std::string();
}

}  // namespace mefgen::testing

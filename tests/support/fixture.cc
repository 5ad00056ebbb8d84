// Test fixtures for the generator (see fixture.h).
#include "tests/support/fixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mefgen::testing {

namespace fs = std::filesystem;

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
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

RunFolder::~RunFolder() {
  std::error_code ignored;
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
  Write("CURFILE.TXT", CrLf({"PRDATA\\R0001.TXT"}));
  Write("PRDATA/R0001.TXT", CrLf(lines));
}

void RunFolder::WriteValidator(const std::string& report) const {
  std::string script = "#!/bin/sh\ncat <<'REPORT'\n" + report + "\nREPORT\n";
  Write("XUS2020/XMLSchemaValidator.exe", script);
  ::chmod((fs::path(path_) / "XUS2020/XMLSchemaValidator.exe").c_str(), 0755);
}

ProgramRun RunProgram(const RunFolder& folder, const std::string& keys) {
  std::string keys_file = folder.path() + "/.keys";
  std::string screen_file = folder.path() + "/.screen";
  {
    std::ofstream out(keys_file, std::ios::binary);
    out << keys;
  }
  std::string command = "cd '" + folder.path() + "' && '" + BuildDir() + "/mefgen' <'" + keys_file +
                        "' >'" + screen_file + "' 2>&1";
  ProgramRun run;
  int status = std::system(command.c_str());
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(screen_file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  run.screen = text.str();
  fs::remove(keys_file);
  fs::remove(screen_file);
  return run;
}

TestRun::TestRun(const RunFolder& folder, std::vector<int> keys)
    : saved_folder_(fs::current_path().string()),
      console_(nullptr, false),
      keys_(std::move(keys)),
      ctx_(console_, [this] {
        if (keys_taken_ < static_cast<int>(keys_.size())) return keys_[keys_taken_++];
        ++keys_taken_;
        return static_cast<int>('x');
      }) {
  fs::current_path(folder.path());
}

TestRun::~TestRun() {
  ctx_.xml.CloseQuietly();
  std::error_code ignored;
  fs::current_path(saved_folder_, ignored);
}

std::string ScreenRow(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  for (int r = 1; std::getline(in, line); ++r) {
    if (r == row) return line;
  }
  return std::string();
}

}  // namespace mefgen::testing

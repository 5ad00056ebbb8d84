// Test fixtures for the generator: a scratch run folder with the host's
// files in it, the program run in it as the host runs it, and an in-process
// run context for tests of single operations. The comparisons of whole
// texts (golden.h) come with it.
#ifndef MEFGEN_TESTS_SUPPORT_FIXTURE_H_
#define MEFGEN_TESTS_SUPPORT_FIXTURE_H_

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "mefgen/common/run_context.h"
#include "mefgen/platform/console.h"
#include "mefgen/platform/file_source.h"
#include "tests/support/golden.h"

namespace mefgen::testing {

// Lines joined with CR LF, each line ended (as the host writes its files).
std::string CrLf(std::initializer_list<std::string> lines);
std::string CrLf(const std::vector<std::string>& lines);

// The folder of the build (MEFGEN_BUILD_DIR) and of the checkout.
std::string BuildDir();
std::string SourceDir();

// A scratch folder, removed with everything in it at the end of the test.
class RunFolder {
 public:
  RunFolder();
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file (relative path with '/'), creating its folders.
  void Write(const std::string& relative, const std::string& content) const;
  void MakeFolder(const std::string& relative) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  // The usual host folders: MEF2020, XUS2020 and E-FILE.
  void MakeHostFolders() const;
  // A mapping script MEF2020/<name>.hss made of the lines and the end line.
  void WriteScript(const std::string& name, const std::vector<std::string>& lines) const;
  // CURFILE.TXT naming PRDATA\R0001.TXT, and that file.
  void WritePrintData(const std::vector<std::string>& lines) const;
  // A validator script that prints `report` (a shell script).
  void WriteValidator(const std::string& report) const;
  // The small return kept for tests (tests/data/sample-return: five scripts,
  // one print-data file) with the project's validator and the return's
  // schemas in XUS2020.
  void InstallSampleReturn() const;

 private:
  std::string path_;
};

// The outcome of running build/mefgen in a folder.
struct ProgramRun {
  std::string screen;    // the final screen as written to standard output
  int exit_status = -1;  // -1 when it ended by a signal
};

// How the host starts build/mefgen, beyond the folder and the keys.
struct ProgramSettings {
  std::string environment;    // assignments put before the command, "NAME=value ..."
  std::string umask = "022";  // the umask it runs with
  long file_size_blocks = 0;  // a file-size limit in 512-byte blocks; 0 for none
};

// Runs build/mefgen in `folder` with `keys` as its standard input. A run that
// takes longer than two minutes is killed (and counts as ended by a signal).
ProgramRun RunProgram(const RunFolder& folder, const std::string& keys = "",
                      const ProgramSettings& settings = {});

// Bytes handed over in blocks of a fixed size, as a file could break them.
class ChoppedSource : public ByteSource {
 public:
  ChoppedSource(std::string bytes, size_t block) : bytes_(std::move(bytes)), block_(block) {}
  std::string_view Next() override {
    std::string_view rest = std::string_view(bytes_).substr(at_);
    rest = rest.substr(0, block_);
    at_ += rest.size();
    return rest;
  }

 private:
  std::string bytes_;
  size_t block_;
  size_t at_ = 0;
};

// A line of `length` copies of `fill`, then `tail`, made up as it is read:
// a line of gigabytes costs no memory and no disk.
class LongLineSource : public ByteSource {
 public:
  LongLineSource(uint64_t length, char fill, std::string tail);
  std::string_view Next() override;

 private:
  uint64_t left_;
  std::string block_;
  std::string tail_;
  bool tail_sent_ = false;
};

// Whether the process `pid` has ended within a few seconds (a killed process
// may still be on its way out): gone, or a zombie nobody has reaped yet.
bool ProcessEnds(const std::string& pid);

// A file-size limit on this process for the object's life, with SIGXFSZ
// ignored, so that a write past it fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long saved_limit_ = 0;
  void (*saved_handler_)(int) = nullptr;
};

// Row 1 to 25 of a final screen; empty for a row past its last line.
std::string ScreenRow(const std::string& screen, int row);

// A run context for in-process tests: a console that draws nothing, keys
// taken from a list (an ordinary key when the list is exhausted), and the
// current folder switched to a run folder for the lifetime of the object.
class TestRun {
 public:
  explicit TestRun(const RunFolder& folder, std::vector<int> keys = {});
  ~TestRun();

  RunContext& ctx() { return ctx_; }
  Console& console() { return console_; }
  int keys_taken() const { return keys_taken_; }

 private:
  std::string saved_folder_;
  Console console_;
  std::vector<int> keys_;
  int keys_taken_ = 0;
  RunContext ctx_;
};

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_SUPPORT_FIXTURE_H_

// Runs the built mefvalidate as a child process and captures its report.
#include "tests/validator/validator_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

// Starts the validator as a child process in a controlled environment and gathers its exit status,
// report and error text into one ValidatorRun; the other helpers supply the folders, files and
// expected text for such runs. In RunValidator the order of steps matters: the parent closes its
// write end of the pipe, drains the read end, waits for the child, and then reads the error file.
// Standard error goes to a file in a TempFolder, so there is a single pipe to drain.
extern char** environ;

namespace mefvalidate::testing {

namespace fs = std::filesystem;

namespace {

// Every variable the validator reads begins so.
constexpr std::string_view kValidatorVariables = "MEFVALIDATE_";

// A variable set to the empty string counts as unset and gives the fallback.
std::string EnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

// Reads until end of file, which comes once every write end of the pipe is closed. A read error
// also ends the loop, and what was read so far is returned.
std::string ReadAll(int fd) {
  std::string text;
  char chunk[4096];
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(chunk, static_cast<size_t>(got));
  }
}

// A file that cannot be opened gives an empty string, not an exception.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A final "\n" adds no empty line, so "a\nb\n" gives two lines. A "\r" before it stays in the
// line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "mefvalidate-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable string
  // and becomes the path only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps remove_all from reporting a failure by throwing, which in a
  // destructor would end the program.
  std::error_code ec;
  fs::remove_all(path, ec);
}

fs::path BuiltValidator() {
  return fs::path(EnvOr("MEFGEN_BUILD_DIR", MEFVALIDATE_BUILT_DIR)) / "mefvalidate";
}

fs::path BareValidator() {
  // Static, so every call shares one copy, and the folder is removed when the test program ends.
  static TempFolder folder;
  fs::path copy = folder.path / "mefvalidate";
  if (!fs::exists(copy)) fs::copy_file(BuiltValidator(), copy);
  return copy;
}

fs::path SourceDir() { return fs::path(EnvOr("MEFGEN_SOURCE_DIR", MEFVALIDATE_SOURCE_DIR)); }

fs::path TestSchemas() {
  // A copy, since the validator keeps its index beside the schemas it uses.
  static TempFolder folder;
  fs::path copy = folder.path / "schemas";
  if (!fs::exists(copy)) {
    fs::copy(SourceDir() / "tests" / "validator" / "schemas", copy, fs::copy_options::recursive);
  }
  return copy;
}

fs::path ProjectRules() { return SourceDir() / "validator" / "rules"; }

fs::path SharedMefData() {
  // Made absolute first, so that ".." has a folder name to cancel: "/a/src/../shared/mef-data"
  // becomes "/a/shared/mef-data". The folding works on the text alone and does not resolve
  // symbolic links.
  return (fs::absolute(SourceDir()) / ".." / "shared" / "mef-data").lexically_normal();
}

ValidatorRun RunValidator(const fs::path& program, const std::vector<std::string>& args,
                          const std::optional<fs::path>& schema_folder) {
  return RunValidator(program, args, RunOptions{.schemas = schema_folder});
}

ValidatorRun RunValidator(const fs::path& program, const std::vector<std::string>& args,
                          const RunOptions& options) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // Entries read "NAME=value", so comparing the first 12 characters tests the start of the name.
    // A shorter entry compares unequal and is kept.
    if (std::string_view(*entry).substr(0, kValidatorVariables.size()) != kValidatorVariables) {
      env.emplace_back(*entry);
    }
  }
  if (options.schemas.has_value())
    env.push_back("MEFVALIDATE_SCHEMAS=" + options.schemas->string());
  if (options.check.has_value()) env.push_back("MEFVALIDATE_CHECK=" + *options.check);
  if (options.rules.has_value()) env.push_back("MEFVALIDATE_RULES=" + options.rules->string());
  if (options.rules_timeout.has_value()) {
    env.push_back("MEFVALIDATE_RULES_TIMEOUT=" + *options.rules_timeout);
  }

  std::vector<std::string> argv_text{program.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  // These pointers refer into argv_text and env, so neither vector may change from here until the
  // spawn.
  for (std::string& arg : argv_text) argv.push_back(arg.data());
  for (std::string& entry : env) envp.push_back(entry.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  TempFolder scratch;
  // With a second pipe, the child could block on a full error pipe while the parent was still
  // reading the report.
  fs::path stderr_file = scratch.path / "stderr";
  int out_pipe[2];
  if (pipe(out_pipe) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.working_folder.has_value()) {
    // The child carries out the actions in the order they are added, so a relative stdout_file is
    // opened inside working_folder.
    posix_spawn_file_actions_addchdir_np(&actions, options.working_folder->c_str());
  }
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (options.stdout_file.has_value()) {
    // Nothing reaches the pipe in this case, so output and lines stay empty in the result.
    posix_spawn_file_actions_addopen(&actions, 1, options.stdout_file->c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  } else {
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  }
  posix_spawn_file_actions_addopen(&actions, 2, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, out_pipe[1]);
  pid_t pid = 0;
  // posix_spawn returns the error number itself and does not search PATH for the program.
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end open, ReadAll would never see the end of the file.
  close(out_pipe[1]);
  ValidatorRun run;
  // A failed start is reported in errors, with exit_status left at -1.
  if (spawned != 0) {
    close(out_pipe[0]);
    run.errors = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
    return run;
  }
  // Drained before waitpid, since a child whose report fills the pipe would block and never exit.
  run.output = ReadAll(out_pipe[0]);
  close(out_pipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal keeps the default -1.
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  run.errors = ReadFile(stderr_file);
  run.lines = SplitLines(run.output);
  return run;
}

void WriteFile(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
  // Flushing brings out a failed open or a buffered write error here, before a test goes on to use
  // the file.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> PassedWithoutRules(const fs::path& schemas) {
  // With a trailing slash, "/t/schemas/" has no filename, so its parent "/t/schemas" is the folder
  // itself. Either form then gives "/t/rules".
  const fs::path folder = schemas.has_filename() ? schemas : schemas.parent_path();
  return {"Completed with 0 errors", "Schema folder: " + schemas.string(),
          "No rules folder (" + (folder.parent_path() / "rules").string() +
              "): business rules were not checked"};
}

std::string SampleReturn(std::string_view ssn, std::string_view wages) {
  std::string ssn_line = "<PrimarySSN>" + std::string(ssn) + "</PrimarySSN>";
  std::string wages_line =
      "<WagesSalariesAndTipsAmt>" + std::string(wages) + "</WagesSalariesAndTipsAmt>";
  return Crlf({
      R"(<?xml version="1.0" encoding="utf-8"?>)",
      R"(<Return returnVersion="2020v5.2" xmlns="http://www.irs.gov/efile" xmlns:efile="http://www.irs.gov/efile">)",
      R"(<ReturnHeader binaryAttachmentCnt="0">)",
      "<TaxYr>2020</TaxYr>",
      "<Filer>",
      ssn_line,
      "</Filer>",
      "</ReturnHeader>",
      R"(<ReturnData documentCnt="2">)",
      R"(<IRS1040 documentId="1">)",
      "<IndividualReturnFilingStatusCd>1</IndividualReturnFilingStatusCd>",
      wages_line,
      "</IRS1040>",
      R"(<IRS8863 documentId="2">)",
      "<ModifiedAGIAmt>1</ModifiedAGIAmt>",
      "</IRS8863>",
      "</ReturnData>",
      "</Return>",
  });
}

}  // namespace mefvalidate::testing

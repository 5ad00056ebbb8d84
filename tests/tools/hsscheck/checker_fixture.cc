// Fixtures of the script checker's tests (see checker_fixture.h).
#include "tests/tools/hsscheck/checker_fixture.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mefgen::testing {

// Gives tests a private copy of the sample scripts to break, and a way to run commands and capture
// their output. Edit reads a script with Lines, changes it in memory and saves it through Write,
// so the checkout's own files stay unchanged.
SampleScripts::SampleScripts() {
  std::filesystem::copy(SourceDir() + "/tests/data/sample-return/MEF2020", Folder(),
                        std::filesystem::copy_options::recursive);
}

std::vector<std::string> SampleScripts::Lines(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // The CR is dropped here because Write puts it back; keeping it would double it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void SampleScripts::Write(const std::string& name, const std::vector<std::string>& lines) const {
  folder_.Write("MEF2020/" + name + ".hss", CrLf(lines));
}

void SampleScripts::Edit(const std::string& name, const std::vector<ScriptEdit>& edits,
                         const std::string& saved_as) const {
  std::vector<std::string> lines = Lines(name);
  for (const ScriptEdit& edit : edits) {
    auto at = lines.begin() + (edit.line - 1);
    switch (edit.kind) {
      case ScriptEdit::Kind::kReplace:
        *at = edit.lines.front();
        break;
      case ScriptEdit::Kind::kInsert:
        lines.insert(at, edit.lines.begin(), edit.lines.end());
        break;
      case ScriptEdit::Kind::kRemove:
        lines.erase(at, at + edit.count);
        break;
    }
  }
  // Saving under a new name acts as a rename, so the folder does not keep the unedited script as
  // well.
  if (saved_as != name) std::filesystem::remove(Path(name));
  Write(saved_as, lines);
}

std::string Printed(const std::vector<hsscheck::Finding>& findings) {
  std::string text;
  for (const hsscheck::Finding& finding : findings) text += FormatFinding(finding) + "\n";
  return text;
}

CommandRun RunCommand(const std::string& command_line) {
  CommandRun run;
  // Only standard output reaches the pipe. The command is pasted in as it is, so callers must
  // quote paths themselves.
  std::FILE* pipe = ::popen(("cd '" + BuildDir() + "' && timeout 60 " + command_line).c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = ::pclose(pipe);
  // pclose gives a wait status, whose exit code is meaningful only after a normal exit; -1 stands
  // for other endings.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace mefgen::testing

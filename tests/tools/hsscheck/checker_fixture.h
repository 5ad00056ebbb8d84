// Fixtures of the script checker's tests: a copy of the sample return's
// mapping scripts in a scratch folder, scripts edited line by line, the
// findings shown readably, and programs run from the build folder.
#ifndef MEFGEN_TESTS_TOOLS_HSSCHECK_CHECKER_FIXTURE_H_
#define MEFGEN_TESTS_TOOLS_HSSCHECK_CHECKER_FIXTURE_H_

#include <string>
#include <vector>

#include "tests/support/fixture.h"
#include "tools/hsscheck/finding.h"

namespace mefgen::testing {

// One change to a script, its lines counted from 1 as the file holds them
// at that point.
struct ScriptEdit {
  enum class Kind { kReplace, kInsert, kRemove };
  Kind kind;
  long line;
  std::vector<std::string> lines;  // the new line, or the lines inserted
  long count = 1;                  // lines removed
};

inline ScriptEdit Replace(long line, std::string text) {
  return {ScriptEdit::Kind::kReplace, line, {std::move(text)}};
}
inline ScriptEdit Insert(long before, std::vector<std::string> lines) {
  return {ScriptEdit::Kind::kInsert, before, std::move(lines)};
}
inline ScriptEdit Remove(long line, long count = 1) {
  return {ScriptEdit::Kind::kRemove, line, {}, count};
}

// A run folder whose MEF2020 holds a copy of tests/data/sample-return/MEF2020 (the scripts of a
// small return kept for these tests).
class SampleScripts {
 public:
  SampleScripts();

  const RunFolder& folder() const { return folder_; }
  std::string Folder() const { return folder_.path() + "/MEF2020"; }
  std::string Path(const std::string& name) const { return Folder() + "/" + name + ".hss"; }
  std::vector<std::string> Lines(const std::string& name) const;
  // Writes MEF2020/<name>.hss, each line ended by CR LF as the host writes.
  void Write(const std::string& name, const std::vector<std::string>& lines) const;
  // Applies `edits` to the sample script `name` and saves it as `saved_as`.
  void Edit(const std::string& name, const std::vector<ScriptEdit>& edits,
            const std::string& saved_as) const;

 private:
  RunFolder folder_;
};

// The findings as the checker prints them, one a line.
std::string Printed(const std::vector<hsscheck::Finding>& findings);

// A command run through the shell from the build folder, for at most a
// minute: its standard output and its exit status.
struct CommandRun {
  std::string output;
  int status = -1;
};
CommandRun RunCommand(const std::string& command_line);

}  // namespace mefgen::testing

#endif  // MEFGEN_TESTS_TOOLS_HSSCHECK_CHECKER_FIXTURE_H_

// One script file as the checker reads it: through the generator's own
// loader (the lines a run would walk), and line by line as the file holds
// them (for what lies past the loader's reach). Its role follows from its
// name, as the run picks scripts by name.
#ifndef TOOLS_HSSCHECK_SCRIPT_FILE_H_
#define TOOLS_HSSCHECK_SCRIPT_FILE_H_

#include <string>
#include <string_view>
#include <vector>

#include "mefgen/common/script_lines.h"
#include "tools/hsscheck/finding.h"
#include "tools/hsscheck/record_kinds.h"

namespace mefgen::hsscheck {

enum class ScriptRole {
  kReturnHeader,       // RETHDR: its start tag takes no attributes from the script
  kForm,               // a form, a schedule or the return
  kMergedForm,         // FRM8863, FRM3800: a later copy continues the first's element
  kSubScript,          // GRP3800: groups only, brought in by an include
  kOwnStatement,       // a statement written as a document of its own
  kEmbeddedStatement,  // a statement written only where an include embeds it
};

struct CheckedScript {
  std::string file;    // as it is named in the findings
  std::string name;    // the script name: the file name without ".hss"
  std::string folder;  // where the scripts it includes are looked up
  ScriptRole role = ScriptRole::kForm;
  bool readable = false;
  ScriptLines lines;                   // as the loader reads them
  std::vector<std::string> fileLines;  // every line of the file
};

// The role of the script named `name`. A statement kind whose numbering
// digit is 0 is written only inside its form; any other statement script is
// checked as a document of its own.
ScriptRole RoleOfScript(std::string_view name, const std::vector<StatementKind>& kinds);

// The script name of a file: its name without the folder and ".hss".
std::string ScriptNameOfFile(const std::string& file);

// Reads `file`; `readable` is false when it cannot be opened.
CheckedScript ReadCheckedScript(const std::string& file, const std::vector<StatementKind>& kinds);

// Whether a line holds nothing but blanks.
bool IsBlankLine(std::string_view line);

// The end line: a script needs "&f" within its first 601 lines. Without
// one, the rest is checked as the author most likely meant it (ending at an
// "&f" with trailing blanks, or at the end of the file), and false means it
// cannot be checked further.
bool CheckEndLine(CheckedScript& script, const ScriptReport& report);

// Names with trailing blanks, which become part of the name.
void CheckTrailingBlanks(const CheckedScript& script, const ScriptReport& report);

}  // namespace mefgen::hsscheck

#endif  // TOOLS_HSSCHECK_SCRIPT_FILE_H_

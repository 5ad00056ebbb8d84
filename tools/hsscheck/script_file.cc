// One script file as the checker reads it (see script_file.h).
#include "tools/hsscheck/script_file.h"

#include "mefgen/common/doc_table.h"
#include "mefgen/common/script_line_kind.h"
#include "mefgen/common/script_shape.h"
#include "mefgen/common/text_rules.h"
#include "mefgen/mapping/script_loader.h"
#include "mefgen/platform/file_source.h"
#include "mefgen/platform/text_file.h"

namespace mefgen::hsscheck {

namespace {

// A line "&f" followed by blanks only: meant as the end line, but none.
bool IsEndLineWithBlanks(std::string_view line) {
  // The length test keeps a bare "&f" out: "&f" fails it, while "&f " passes and its rest, one
  // blank, counts as blank.
  return line.size() > 2 && IsKind(line, LineKind::kEnd) && IsBlankLine(line.substr(2));
}

std::string RunEndsWithMaxhss(const CheckedScript& script) {
  return "the run ends with \"" + ExceedsMaxhssMessage(script.lines) + "\"";
}

}  // namespace

ScriptRole RoleOfScript(std::string_view name, const std::vector<StatementKind>& kinds) {
  if (name == kReturnHeaderName) return ScriptRole::kReturnHeader;
  if (name == kSubScriptName) return ScriptRole::kSubScript;
  if (IsMergedFormName(name)) return ScriptRole::kMergedForm;
  if (IsStatementName(name)) {
    const StatementKind* kind = FindStatementKind(kinds, name);
    // An id the table does not know gives null and so lands on the own-document side.
    return kind != nullptr && !kind->ownDocument ? ScriptRole::kEmbeddedStatement
                                                 : ScriptRole::kOwnStatement;
  }
  return ScriptRole::kForm;
}

std::string ScriptNameOfFile(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  // Asking for the file name of an empty script name yields just the extension, so
  // "MEF2020/STM038.hss" loses its folder and then ".hss", leaving "STM038". A name without the
  // extension is kept whole.
  const std::string extension = ScriptFileName("");
  if (EndsWith(name, extension)) name.resize(name.size() - extension.size());
  return name;
}

CheckedScript ReadCheckedScript(const std::string& file, const std::vector<StatementKind>& kinds) {
  CheckedScript script;
  script.file = file;
  script.name = ScriptNameOfFile(file);
  const size_t slash = file.find_last_of('/');
  // A file given without a folder gets ".", so joining folder, slash and name still forms a valid
  // relative path for its includes.
  script.folder = slash == std::string::npos ? "." : file.substr(0, slash);
  script.role = RoleOfScript(script.name, kinds);
  script.lines.scriptName = script.name;

  FileSource source;
  // The name, folder and role are already set here, so an unreadable script can still be reported
  // under them; the readable flag turns true only after both passes have opened the file.
  if (!source.Open(file)) return script;
  ReadScriptLines(source, script.lines);
  source.Close();
  // The same file once more, every line of it.
  LineReader reader;
  if (!reader.Open(file)) return script;
  while (!reader.AtEnd()) script.fileLines.push_back(reader.ReadLine());
  reader.Close();
  script.readable = true;
  return script;
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

bool CheckEndLine(CheckedScript& script, const ScriptReport& report) {
  ScriptLines& lines = script.lines;
  // The last script line is the one before the end line, so even an "&f" at index 600 gives 599. A
  // value of 600 therefore means that the loader met no end line.
  if (lines.lastScriptLine != kMaxHss) return true;
  const long count = static_cast<long>(script.fileLines.size());
  for (long i = 0; i < count && i <= kMaxHss; ++i) {
    if (IsEndLineWithBlanks(script.fileLines[i])) {
      report.Error(i, "\"" + script.fileLines[i] +
                          "\" is no end line: only \"&f\" without trailing blanks ends a script, "
                          "and no other comes within its first 601 lines; " +
                          RunEndsWithMaxhss(script));
      // With "&f " at index 40 the script now ends at 39, the same result a proper end line there
      // would give.
      lines.lastScriptLine = i - 1;  // checked as the author meant it
      return true;
    }
  }
  // The search goes on where the loader stopped, only to choose the more exact message; a script
  // this long cannot be checked further in either case.
  for (long i = kMaxHss + 1; i < count; ++i) {
    if (IsEndLine(script.fileLines[i])) {
      report.Error(i, "the end line comes after the first 601 lines, the most a script may have; " +
                          RunEndsWithMaxhss(script));
      return false;
    }
  }
  report.Error(count > 0 ? count - 1 : 0,
               "no end line \"&f\" within the first 601 lines; " + RunEndsWithMaxhss(script));
  if (count > kMaxHss + 1) return false;
  // A file of 120 lines ends at index 119; an empty one gives -1, which leaves later loops over
  // the script lines nothing to visit.
  lines.lastScriptLine = count - 1;  // checked as if the file ended with one
  return true;
}

// Relies on the last script line that CheckEndLine may have corrected, so it belongs after that
// call. Only kinds of line that carry a name are looked at.
void CheckTrailingBlanks(const CheckedScript& script, const ScriptReport& report) {
  for (long i = 0; i <= script.lines.lastScriptLine; ++i) {
    const std::string_view line = script.lines.Line(i);
    switch (KindOf(line)) {
      case LineKind::kElement:
      case LineKind::kAttribute:
      case LineKind::kBoolean:
      case LineKind::kGroupStart:
      case LineKind::kGroupEnd:
        if (EndsWith(line, " ")) {
          report.Warning(i, "trailing blank in the name \"" + std::string(line) +
                                "\": it becomes part of the name, and names are compared exactly");
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace mefgen::hsscheck

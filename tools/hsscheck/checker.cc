// The script checker (see checker.h).
#include "tools/hsscheck/checker.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "mefgen/mapping/script_loader.h"
#include "tools/hsscheck/folder_check.h"
#include "tools/hsscheck/form_check.h"
#include "tools/hsscheck/included_scripts.h"
#include "tools/hsscheck/record_kinds.h"
#include "tools/hsscheck/script_file.h"
#include "tools/hsscheck/statement_check.h"

namespace mefgen::hsscheck {

namespace {

// Runs the script checks over the named files and folders and gathers the findings in one sorted
// list. CheckPaths makes one Checker per call and hands it to each file check, so statement kinds,
// included scripts and findings are shared between files. For a folder, CheckFolder checks each
// script first and then looks at reach across them. Sorting comes last, because file ranks follow
// the order of discovery.
struct Checker {
  std::vector<StatementKind> kinds = FederalStatementKinds();
  IncludedScripts included;
  std::vector<Finding> findings;
};

// Checks one script file; returns the include entries met on its walk.
std::vector<IncludeUse> CheckScriptFile(Checker& checker, const std::string& file) {
  std::vector<IncludeUse> includes;
  CheckedScript script = ReadCheckedScript(file, checker.kinds);
  const ScriptReport report{file, &checker.findings};
  if (!script.readable) {
    report.Error(0, "cannot be read");
    return includes;
  }
  // A script that fails the end-line check gets no further checks, and its include list stays
  // empty.
  if (!CheckEndLine(script, report)) return includes;
  CheckTrailingBlanks(script, report);
  switch (script.role) {
    case ScriptRole::kOwnStatement:
    case ScriptRole::kEmbeddedStatement:
      CheckStatementScript(script, report);
      break;
    case ScriptRole::kSubScript:
      CheckSubScript(script, report, checker.included, includes);
      break;
    default:
      CheckFormScript(script, report, checker.included, includes);
      break;
  }
  return includes;
}

void CheckFolder(Checker& checker, std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.ends_with(ScriptFileName(""))) files.push_back(name);
  }
  // Directory iteration has no fixed order; without this sort the file order of the findings could
  // change between runs.
  std::sort(files.begin(), files.end());
  std::vector<FolderScript> scripts;
  for (const std::string& name : files) {
    const std::string file = folder + "/" + name;
    scripts.push_back({file, ScriptNameOfFile(file), CheckScriptFile(checker, file)});
  }
  CheckFolderReach(folder, scripts, checker.kinds, checker.findings);
}

// File by file in the order they were first named, line by line within a
// file.
void SortFindings(std::vector<Finding>& findings) {
  std::map<std::string, size_t> rank;
  // try_emplace keeps a file's first rank: findings in b, a, b give b rank 0 and a rank 1.
  for (const Finding& finding : findings) rank.try_emplace(finding.file, rank.size());
  // The stable sort keeps findings on the same line in the order the checks made them.
  std::stable_sort(findings.begin(), findings.end(), [&](const Finding& a, const Finding& b) {
    if (a.file != b.file) return rank.at(a.file) < rank.at(b.file);
    return a.line < b.line;
  });
}

}  // namespace

std::vector<Finding> CheckPaths(const std::vector<std::string>& paths) {
  Checker checker;
  for (const std::string& path : paths) {
    if (std::filesystem::is_directory(path)) {
      CheckFolder(checker, path);
    } else {
      // The include entries are dropped here, since reach is judged only for whole folders.
      CheckScriptFile(checker, path);
    }
  }
  SortFindings(checker.findings);
  return checker.findings;
}

}  // namespace mefgen::hsscheck

// Locates the rules folder and lists its rule files.
#include "validator/rules_folder.h"

#include <algorithm>
#include <system_error>

#include "validator/schema_folder.h"

namespace mefvalidate {

namespace fs = std::filesystem;

// An empty list and no value differ: a folder without rule files still returns a list, after a
// note.
std::optional<std::vector<fs::path>> FindRuleFiles(const std::optional<std::string>& variable_value,
                                                   const fs::path& schema_folder, Report& report) {
  // A variable set to empty text counts as unset, so a missing folder is then a note and not an
  // error.
  const bool named = variable_value.has_value() && !variable_value->empty();
  // "schemas/" names the same folder as "schemas".
  fs::path schemas = schema_folder.has_filename() ? schema_folder : schema_folder.parent_path();
  // With "a/schemas/" the line above drops the trailing slash, and the parent "a" gives "a/rules".
  const fs::path folder =
      named ? fs::path(*variable_value) : schemas.parent_path() / kRulesFolderName;
  std::error_code ec;
  fs::file_status status = fs::status(folder, ec);
  if (!fs::exists(status)) {
    if (named) {
      AddError(report, "rules folder '" + ShownPath(folder) + "' named by " + kRulesFolderVariable +
                           " does not exist");
    } else {
      AddNote(report,
              "No rules folder (" + ShownPath(folder) + "): business rules were not checked");
    }
    return std::nullopt;
  }
  if (!fs::is_directory(status)) {
    AddError(report, "rules folder '" + ShownPath(folder) + "' is not a folder");
    return std::nullopt;
  }
  std::vector<fs::path> files;
  fs::recursive_directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // Kept apart from `ec`, so that an entry whose type cannot be read does not end the walk.
    std::error_code type_ec;
    if (it->path().extension() == ".sch" && it->is_regular_file(type_ec)) {
      files.push_back(it->path());
    }
  }
  // Reached when opening the folder or a later step fails; files already found are dropped rather
  // than returned as a partial list.
  if (ec) {
    AddError(report, "cannot read rules folder '" + ShownPath(folder) + "': " + ec.message());
    return std::nullopt;
  }
  if (files.empty()) {
    AddNote(report, "Rules folder " + ShownPath(folder) +
                        " holds no rule (.sch) files: business rules were not checked");
  }
  // Directory iteration has no set order; sorting keeps the report's order the same between runs.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace mefvalidate

// Locates the schema folder.
#include "validator/schema_folder.h"

#include <system_error>
#include <vector>

namespace mefvalidate {

namespace fs = std::filesystem;

namespace {

bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// Whether `a` and `b` name the same folder, links not resolved.
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

}  // namespace

std::optional<fs::path> LocateSchemaFolder(const std::optional<std::string>& variable_value,
                                           const fs::path& invoked_as, const fs::path& executable,
                                           Report& report) {
  if (variable_value.has_value() && !variable_value->empty()) {
    fs::path folder(*variable_value);
    if (IsDirectory(folder)) return folder;
    AddError(report, std::string("schema folder '") + *variable_value + "' named by " +
                         kSchemaFolderVariable + " does not exist");
    return std::nullopt;
  }
  // The program as invoked comes first: installed as a link, it uses the
  // schemas installed beside the link, not those beside the file linked to.
  // A bare name was found through PATH and says nothing about a folder.
  std::vector<fs::path> candidates;
  if (invoked_as.has_parent_path()) {
    candidates.push_back(invoked_as.parent_path() / kSchemaFolderName);
  }
  if (!executable.empty()) {
    fs::path beside_executable = executable.parent_path() / kSchemaFolderName;
    if (candidates.empty() || !SameFolder(candidates.front(), beside_executable)) {
      candidates.push_back(beside_executable);
    }
  }
  for (const fs::path& folder : candidates) {
    if (IsDirectory(folder)) return folder;
  }
  std::string looked_in;
  for (const fs::path& folder : candidates) {
    looked_in += (looked_in.empty() ? " (" : ", ") + ShownPath(folder);
  }
  AddError(report, "no schema folder" + (looked_in.empty() ? "" : looked_in + ")") +
                       ": the return was not checked against a schema");
  return std::nullopt;
}

std::string ShownPath(const fs::path& path) { return path.lexically_normal().string(); }

}  // namespace mefvalidate

// Finds the schema folder: where the schemas the return is checked against are
// installed.
#ifndef MEFGEN_VALIDATOR_SCHEMA_FOLDER_H_
#define MEFGEN_VALIDATOR_SCHEMA_FOLDER_H_

#include <filesystem>
#include <optional>
#include <string>

#include "validator/report.h"

namespace mefvalidate {

inline constexpr char kSchemaFolderVariable[] = "MEFVALIDATE_SCHEMAS";
inline constexpr char kSchemaFolderName[] = "schemas";

// The schema folder: the one named by the environment variable when it is set
// and not empty (an error when it does not exist: the operator asked for it);
// otherwise "schemas" beside the program as invoked (argv[0], links not
// resolved), then "schemas" beside the executable file itself. Finding none is
// an error: a return must never pass unchecked.
std::optional<std::filesystem::path> LocateSchemaFolder(
    const std::optional<std::string>& variable_value, const std::filesystem::path& invoked_as,
    const std::filesystem::path& executable, Report& report);

// `path` as the report shows it: as found, relative to the current folder
// when it was found so (the host runs the program from its run folder, so
// "XUS2020/schemas"), with "." and ".." steps removed.
std::string ShownPath(const std::filesystem::path& path);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_SCHEMA_FOLDER_H_

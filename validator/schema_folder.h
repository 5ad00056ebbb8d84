// Finds the schema folder and learns from its files which schema declares which
// document element of the e-file namespace.
//
// Layout: any tree of .xsd files. Every file whose targetNamespace is the e-file
// namespace is read for its global element declarations. If one declares
// `Return`, the whole return is checked against that file (the envelope schema);
// otherwise each document element is checked against the file that declares it.
// When several files declare the same element, the first in path order wins.
#ifndef MEFGEN_VALIDATOR_SCHEMA_FOLDER_H_
#define MEFGEN_VALIDATOR_SCHEMA_FOLDER_H_

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "validator/report.h"
#include "validator/return_documents.h"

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

// `path` made absolute (without resolving links) for the report.
std::string ShownPath(const std::filesystem::path& path);

// Element name (in the e-file namespace) -> the schema file that declares it.
struct SchemaIndex {
  std::map<std::string, std::filesystem::path> declared_in;
};

// Reads every .xsd file under `folder`, in path order. A folder without any,
// and a file that cannot be read or parsed, are errors: a damaged schema folder
// must not let a return pass unchecked.
SchemaIndex ScanSchemaFolder(const std::filesystem::path& folder, Report& report);

// The envelope schema of the index, if any file declares `Return`.
std::optional<std::filesystem::path> EnvelopeSchema(const SchemaIndex& index);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_SCHEMA_FOLDER_H_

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

namespace mefvalidate {

inline constexpr char kEfileNamespace[] = "http://www.irs.gov/efile";
inline constexpr char kSchemaFolderVariable[] = "MEFVALIDATE_SCHEMAS";
inline constexpr char kSchemaFolderName[] = "schemas";
inline constexpr char kEnvelopeElement[] = "Return";

struct SchemaFolder {
  std::filesystem::path path;
  bool present = false;
};

// The folder named by the environment variable when it is set and not empty,
// else the folder "schemas" beside the executable. A folder named by the
// variable that does not exist is an error (the operator asked for it); a
// missing folder beside the executable only means there are no schemas.
SchemaFolder LocateSchemaFolder(const std::optional<std::string>& variable_value,
                                const std::filesystem::path& executable, Report& report);

// Element name (in the e-file namespace) -> the schema file that declares it.
struct SchemaIndex {
  std::map<std::string, std::filesystem::path> declared_in;
};

// Reads every .xsd file under `folder`, in path order. A file that cannot be
// read or parsed is reported as an error: a damaged schema folder must not let a
// return pass unchecked.
SchemaIndex ScanSchemaFolder(const std::filesystem::path& folder, Report& report);

// The envelope schema of the index, if any file declares `Return`.
std::optional<std::filesystem::path> EnvelopeSchema(const SchemaIndex& index);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_SCHEMA_FOLDER_H_

// Learns which schema file declares which document element of the e-file
// namespace: from the index kept beside the schemas when the folder has not
// changed since it was written, otherwise by parsing every .xsd file once and
// writing the index anew.
//
// Layout: any tree of .xsd files. Every file whose targetNamespace is the e-file
// namespace counts with its global element declarations. When several files
// declare the same element, the first in path order wins.
#ifndef MEFGEN_VALIDATOR_SCHEMA_INDEX_H_
#define MEFGEN_VALIDATOR_SCHEMA_INDEX_H_

#include <libxml/tree.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "validator/report.h"
#include "validator/schema_files.h"

namespace mefvalidate {

// Element name (in the e-file namespace) -> the schema file that declares it.
struct SchemaIndex {
  std::map<std::string, std::filesystem::path> declared_in;
};

// The index of `folder`. A folder without .xsd files, and a file that cannot be
// read or parsed, are errors: a damaged schema folder must not let a return pass
// unchecked. An index is only stored when every file was read without error.
SchemaIndex IndexSchemaFolder(const std::filesystem::path& folder, SchemaFiles& files,
                              Report& report);

// The envelope schema of the index, if any file declares `Return`.
std::optional<std::filesystem::path> EnvelopeSchema(const SchemaIndex& index);

// The schema of a file that is not a return but another e-file document that
// some schema declares, such as a submission manifest: it is checked whole
// against that schema. Nothing for a return, or for a root no schema declares.
std::optional<std::filesystem::path> OtherDocumentSchema(const SchemaIndex& index, xmlDoc* doc);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_SCHEMA_INDEX_H_

// Checks the parsed return against the schemas: the whole return against the
// envelope schema, or each document element against the schema declaring it.
#ifndef MEFGEN_VALIDATOR_SCHEMA_CHECK_H_
#define MEFGEN_VALIDATOR_SCHEMA_CHECK_H_

#include <libxml/tree.h>

#include <filesystem>

#include "validator/report.h"
#include "validator/schema_index.h"

namespace mefvalidate {

// Validates the whole document against `envelope` (the Return schema, or the
// schema of another document's root).
void CheckWholeReturn(const std::filesystem::path& envelope, xmlDoc* doc, Report& report);

// Validates the return header and every child of ReturnData, each against the
// schema that declares it, after checking the envelope around them (see
// FindReturnDocuments). The schemas of the documents present are compiled
// together, once. A document no schema declares is an error: it would
// otherwise reach the IRS unchecked.
void CheckEachDocument(const SchemaIndex& index, xmlDoc* doc, Report& report);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_SCHEMA_CHECK_H_

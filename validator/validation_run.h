// One run of the validator: checks the return file named on the command line and
// builds the report.
#ifndef MEFGEN_VALIDATOR_VALIDATION_RUN_H_
#define MEFGEN_VALIDATOR_VALIDATION_RUN_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "validator/report.h"

struct RunContext {
  std::vector<std::string> args;                      // command-line arguments after the program
  std::optional<std::string> schema_folder_variable;  // value of MEFVALIDATE_SCHEMAS, if set
  std::filesystem::path executable;                   // this program's own file, for "schemas"
};

// Checks, in order: the argument, the file (readable, within the size limit),
// well-formedness, nesting depth and encoding, then the schemas if a schema
// folder is present. Each stage runs only when the ones before it found nothing.
Report RunValidation(const RunContext& context);

#endif  // MEFGEN_VALIDATOR_VALIDATION_RUN_H_

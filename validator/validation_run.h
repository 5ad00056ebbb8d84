// One run of the validator: checks the return file named on the command line and
// builds the report.
#ifndef MEFGEN_VALIDATOR_VALIDATION_RUN_H_
#define MEFGEN_VALIDATOR_VALIDATION_RUN_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "validator/report.h"

namespace mefvalidate {

// How the schemas are applied: "documents" checks each document against the
// schema that declares it even when a schema declares the whole Return.
inline constexpr char kCheckVariable[] = "MEFVALIDATE_CHECK";
inline constexpr char kCheckDocuments[] = "documents";
inline constexpr char kCheckReturn[] = "return";

// What the program was started with: everything a run reads from outside the
// return itself. main() fills it; nothing else looks at the environment.
struct Invocation {
  std::vector<std::string> args;                      // command-line arguments after the program
  std::optional<std::string> schema_folder_variable;  // value of MEFVALIDATE_SCHEMAS, if set
  std::optional<std::string> check_variable;          // value of MEFVALIDATE_CHECK, if set
  std::optional<std::string> rules_folder_variable;   // value of MEFVALIDATE_RULES, if set
  std::optional<std::string> rules_timeout_variable;  // value of MEFVALIDATE_RULES_TIMEOUT
  std::filesystem::path invoked_as;                   // argv[0], links not resolved
  std::filesystem::path executable;                   // this program's own file
};

// Checks, in order: the argument, the file (readable, within the size limit),
// the encoding, attribute counts, well-formedness and nesting depth, the
// schemas of the schema folder, which must exist, then the business rules of
// the rules folder. Each stage runs only when the ones before it found no
// error.
Report ValidateReturn(const Invocation& invocation);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_VALIDATION_RUN_H_

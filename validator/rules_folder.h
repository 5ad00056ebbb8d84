// Finds the business rules: the Schematron files (.sch) of the rules folder,
// which sits beside the schema folder ("rules" next to "schemas") unless
// MEFVALIDATE_RULES names another.
#ifndef MEFGEN_VALIDATOR_RULES_FOLDER_H_
#define MEFGEN_VALIDATOR_RULES_FOLDER_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "validator/report.h"

namespace mefvalidate {

inline constexpr char kRulesFolderVariable[] = "MEFVALIDATE_RULES";
inline constexpr char kRulesFolderName[] = "rules";

// The rule files to run, in path order. No rules folder beside the schemas is
// no rule check, said in an informational line. A folder named by the variable
// that does not exist, a rules folder that is not a folder, and one that cannot
// be read are errors. Nothing after an error or with no folder.
std::optional<std::vector<std::filesystem::path>> FindRuleFiles(
    const std::optional<std::string>& variable_value, const std::filesystem::path& schema_folder,
    Report& report);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_RULES_FOLDER_H_

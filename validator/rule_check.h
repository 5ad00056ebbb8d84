// Runs the business rules on a return that passed its schema check: each rules
// file in a child process of its own, so that a rule that never ends or brings
// libxml2 down costs an error line naming the file, never a hang, a crash or a
// silent pass.
#ifndef MEFGEN_VALIDATOR_RULE_CHECK_H_
#define MEFGEN_VALIDATOR_RULE_CHECK_H_

#include <libxml/tree.h>

#include <filesystem>
#include <vector>

#include "validator/report.h"

namespace mefvalidate {

// The time all rules files together may take, unless MEFVALIDATE_RULES_TIMEOUT
// says otherwise; a real return needs milliseconds.
inline constexpr int kDefaultRulesSeconds = 60;
inline constexpr char kRulesTimeoutVariable[] = "MEFVALIDATE_RULES_TIMEOUT";

// Checks `doc` against each of `files` in order, adding their lines to
// `report`. A file still running when `seconds` have passed since the first
// began is stopped; it and any file after it give an error line.
void CheckBusinessRules(const std::vector<std::filesystem::path>& files, xmlDoc* doc, int seconds,
                        Report& report);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_RULE_CHECK_H_

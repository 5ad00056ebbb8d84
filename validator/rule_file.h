// Checks a return against one file of business rules: an ISO Schematron schema
// run by libxml2. Each assert (or report) is one rule and carries its id and
// its severity in `role`: "reject" makes a failure an error line, "alert" an
// informational line, both in the form "Line N: <id>: <text>".
#ifndef MEFGEN_VALIDATOR_RULE_FILE_H_
#define MEFGEN_VALIDATOR_RULE_FILE_H_

#include <libxml/tree.h>

#include <cstdint>
#include <filesystem>

#include "validator/report.h"

namespace mefvalidate {

inline constexpr char kSchematronNamespace[] = "http://purl.oclc.org/dsdl/schematron";

// A rules file larger than this is refused; the project's rules take a few KB.
inline constexpr std::uint64_t kMaxRuleFileBytes = 4ull * 1024 * 1024;

// A rule whose context matches more elements than this is refused before it
// runs: its cost grows with every match.
inline constexpr int kMaxRuleMatches = 1000;

// Failed rules listed per file; the rest are counted in one line.
inline constexpr int kMaxListedFindings = 100;

// The findings of the rules in `file` on `doc`. A file that cannot be read,
// does not parse, is not Schematron, declares a document type, would read
// another file (include, extends), has a pattern without id (libxml2 would
// pass over it) or a rule without id, severity or text, an
// XPath that does not compile or fails to run, or a rule context matching more
// than kMaxRuleMatches elements gives error lines naming the file.
Report CheckRuleFile(const std::filesystem::path& file, xmlDoc* doc);

}  // namespace mefvalidate

#endif  // MEFGEN_VALIDATOR_RULE_FILE_H_

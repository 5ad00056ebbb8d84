// Checks of the pieces that form-script entries are made of: the names of
// directive lines, value specs and attribute pairs; and the wording the
// checker uses for what a real run would show.
#ifndef TOOLS_HSSCHECK_ENTRY_CHECKS_H_
#define TOOLS_HSSCHECK_ENTRY_CHECKS_H_

#include <string>
#include <string_view>

#include "tools/hsscheck/finding.h"
#include "tools/hsscheck/script_file.h"

namespace mefgen::hsscheck {

// A line as a message shows it: quoted, or "a blank line".
std::string Shown(std::string_view line);

// How a real run ends on script line `line` for `reason`: the error screen
// names the script and the line counted from 0.
std::string RunEndsWith(const CheckedScript& script, long line, const std::string& reason);

// The same for the report of an unexpected state with `marker`.
std::string RunEndsUnexpectedly(const std::string& marker);

// What an entry's line is called in messages ("element \"TaxYr\"").
std::string EntryTitle(std::string_view line);

// A boolean element, group start or group end line needs a name.
void CheckDirectiveName(const CheckedScript& script, const ScriptReport& report, long line);

// The value spec at `spec` of the entry described by `owner` (its line
// `owner_line`). Returns the line after the spec, or the spec line itself
// when it opens the next entry (the spec is missing, and the check goes on
// there).
long CheckValueSpec(const CheckedScript& script, const ScriptReport& report, long spec,
                    long owner_line, const std::string& owner);

// The attribute pairs between `element_line` and the end of its span.
void CheckAttributePairs(const CheckedScript& script, const ScriptReport& report, long element_line,
                         long span);

// A script whose first line is "&f" walks nothing: warns, with what that
// means for it, and says whether it was empty.
bool WarnWhenEmpty(const CheckedScript& script, const ScriptReport& report,
                   const std::string& consequence);

// Whether a line opens an entry or closes a group: an element, boolean,
// group start, group end or include line.
bool OpensEntry(std::string_view line);

}  // namespace mefgen::hsscheck

#endif  // TOOLS_HSSCHECK_ENTRY_CHECKS_H_

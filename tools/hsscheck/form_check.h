// The walk of a form script, a return header script or the sub-script
// GRP3800, taken along every path a run may take: each group both written
// and passed over, each include both bringing something in and not. It
// reports every line that would end a run, and what is legal but almost
// always a mistake.
#ifndef TOOLS_HSSCHECK_FORM_CHECK_H_
#define TOOLS_HSSCHECK_FORM_CHECK_H_

#include <string>
#include <vector>

#include "tools/hsscheck/finding.h"
#include "tools/hsscheck/included_scripts.h"
#include "tools/hsscheck/script_file.h"

namespace mefgen::hsscheck {

// An include entry met on the walk, and what it names when its spec is a
// literal.
struct IncludeUse {
  long line;         // the include line
  bool literal;      // false: a field decides what is included
  std::string name;  // the literal's text
};

// Checks a script whose role is a form, a merged form or the return header.
void CheckFormScript(const CheckedScript& script, const ScriptReport& report,
                     IncludedScripts& included, std::vector<IncludeUse>& includes);

// Checks the sub-script GRP3800: groups only, levels counted from 1.
void CheckSubScript(const CheckedScript& script, const ScriptReport& report,
                    IncludedScripts& included, std::vector<IncludeUse>& includes);

}  // namespace mefgen::hsscheck

#endif  // TOOLS_HSSCHECK_FORM_CHECK_H_

// The walk of a statement script, as the statement writer takes it for every
// data line: entries of three lines with container lines between them, every
// container both written and passed over.
#ifndef TOOLS_HSSCHECK_STATEMENT_CHECK_H_
#define TOOLS_HSSCHECK_STATEMENT_CHECK_H_

#include "tools/hsscheck/finding.h"
#include "tools/hsscheck/script_file.h"

namespace mefgen::hsscheck {

// Checks a script whose role is a statement, written as a document of its
// own or embedded by an include.
void CheckStatementScript(const CheckedScript& script, const ScriptReport& report);

}  // namespace mefgen::hsscheck

#endif  // TOOLS_HSSCHECK_STATEMENT_CHECK_H_

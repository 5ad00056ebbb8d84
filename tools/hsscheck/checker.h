// The script checker: every problem of the scripts and MEF2020 folders named
// on the command line, one finding each, in file and line order.
#ifndef TOOLS_HSSCHECK_CHECKER_H_
#define TOOLS_HSSCHECK_CHECKER_H_

#include <string>
#include <vector>

#include "tools/hsscheck/finding.h"

namespace mefgen::hsscheck {

// Each path is a script file, or a folder checked as a whole MEF2020 folder:
// each of its ".hss" files, then the scripts nothing reaches and the
// statement kinds that have no script.
std::vector<Finding> CheckPaths(const std::vector<std::string>& paths);

}  // namespace mefgen::hsscheck

#endif  // TOOLS_HSSCHECK_CHECKER_H_

// What only a whole MEF2020 folder shows: scripts that nothing reaches, and
// statement kinds of the statement header table that have no script.
#ifndef TOOLS_HSSCHECK_FOLDER_CHECK_H_
#define TOOLS_HSSCHECK_FOLDER_CHECK_H_

#include <string>
#include <vector>

#include "tools/hsscheck/finding.h"
#include "tools/hsscheck/form_check.h"
#include "tools/hsscheck/record_kinds.h"

namespace mefgen::hsscheck {

// A script of the folder and the include entries met on its walk.
struct FolderScript {
  std::string file;
  std::string name;
  std::vector<IncludeUse> includes;
};

// A script is reached when a run may load it: the return header's script,
// the script of every document kind of the record-id table, of every
// statement kind that is a document of its own, and every script that an
// include of a reached script may bring in (a literal names one; a field
// may name any statement kind, or GRP3800).
void CheckFolderReach(const std::string& folder, const std::vector<FolderScript>& scripts,
                      const std::vector<StatementKind>& kinds, std::vector<Finding>& findings);

}  // namespace mefgen::hsscheck

#endif  // TOOLS_HSSCHECK_FOLDER_CHECK_H_

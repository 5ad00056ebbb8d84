// The scripts that include entries bring in, looked up beside the script
// that includes them (a run loads them from the same MEF2020 folder) and
// read with the generator's loader, each once.
#ifndef TOOLS_HSSCHECK_INCLUDED_SCRIPTS_H_
#define TOOLS_HSSCHECK_INCLUDED_SCRIPTS_H_

#include <map>
#include <optional>
#include <string>

namespace mefgen::hsscheck {

struct IncludedScripts {
  // Line 0 of each script read so far, by its path; none for a missing one.
  std::map<std::string, std::optional<std::string>> lineZero;
};

// Line 0 of the script `name` in `folder`, or null when there is no such
// script. The included script's line 0 decides which lines after the
// include entry form its fallback block.
const std::string* IncludedLineZero(IncludedScripts& scripts, const std::string& folder,
                                    const std::string& name);

}  // namespace mefgen::hsscheck

#endif  // TOOLS_HSSCHECK_INCLUDED_SCRIPTS_H_

// The scripts that include entries bring in (see included_scripts.h).
#include "tools/hsscheck/included_scripts.h"

#include "mefgen/common/script_lines.h"
#include "mefgen/mapping/script_loader.h"
#include "mefgen/platform/file_source.h"

namespace mefgen::hsscheck {

const std::string* IncludedLineZero(IncludedScripts& scripts, const std::string& folder,
                                    const std::string& name) {
  const std::string path = folder + "/" + ScriptFileName(name);
  auto found = scripts.lineZero.find(path);
  if (found == scripts.lineZero.end()) {
    // Stays empty when the file cannot be opened, and goes into the map that way, so a missing
    // script is not looked for again.
    std::optional<std::string> line0;
    FileSource source;
    if (source.Open(path)) {
      ScriptLines lines;
      ReadScriptLines(source, lines);
      line0 = lines.Line(0);
    }
    found = scripts.lineZero.emplace(path, std::move(line0)).first;
  }
  // Points into the map's own node, which stays put as more scripts are added.
  return found->second ? &*found->second : nullptr;
}

}  // namespace mefgen::hsscheck

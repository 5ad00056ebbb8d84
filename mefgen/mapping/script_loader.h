// Choosing and loading mapping scripts ("MEF2020\" + name + ".hss"): the
// script of the document being written, or a script named by an include.
#ifndef MEFGEN_MAPPING_SCRIPT_LOADER_H_
#define MEFGEN_MAPPING_SCRIPT_LOADER_H_

#include <string>

namespace mefgen {

struct RunContext;

// Loads the script of the current DocTable row: a statement's record id, or
// the document's own name. Empties every script line first.
void SelectScript(RunContext& ctx);

// Reads the script named by ScriptName over the loaded lines, up to its end
// line "&f". A missing script and one without an end line within its first
// 601 lines end the run.
void LoadScript(RunContext& ctx);

// "MEF2020\" + name + ".hss".
std::string ScriptPath(const std::string& script_name);

}  // namespace mefgen

#endif  // MEFGEN_MAPPING_SCRIPT_LOADER_H_

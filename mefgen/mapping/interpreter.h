// The mapping interpreter: walks the loaded script of a document and writes
// its simple elements, boolean elements and nested groups.
#ifndef MEFGEN_MAPPING_INTERPRETER_H_
#define MEFGEN_MAPPING_INTERPRETER_H_

namespace mefgen {

struct RunContext;

// Walks the current document's script from line 0 to LastScriptLine.
void RunScript(RunContext& ctx);

// Writes the group whose start line is at LinePos, at `level` (1 to 4), with
// everything inside it, or passes over it when it holds no value.
void WriteGroup(RunContext& ctx, int level);

// Writes the entries of an open group from SpecPos on, up to the first line
// that is not an element, boolean element or include line.
void WriteElementSequence(RunContext& ctx);

}  // namespace mefgen

#endif  // MEFGEN_MAPPING_INTERPRETER_H_

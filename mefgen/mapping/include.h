// The include entry: an embedded statement written line by line inside a
// form, or the groups of the sub-script GRP3800, at the include's place;
// when something was included, the fallback block after it is passed over.
#ifndef MEFGEN_MAPPING_INCLUDE_H_
#define MEFGEN_MAPPING_INCLUDE_H_

namespace mefgen {

struct RunContext;

// Entered with LinePos on an include line. Returns with the current
// document's script loaded again and LinePos on the line to interpret next.
void RunInclude(RunContext& ctx);

}  // namespace mefgen

#endif  // MEFGEN_MAPPING_INCLUDE_H_

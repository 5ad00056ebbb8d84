// Start tags with the attribute pairs that follow an element line (values or
// lists of referenced documentIds), and the look-ahead that tells whether a
// group holds any value before it is written.
#ifndef MEFGEN_VALUES_START_TAGS_H_
#define MEFGEN_VALUES_START_TAGS_H_

#include <string>
#include <string_view>

namespace mefgen {

struct RunContext;

// Writes "<", the name of the element line at LinePos and its attributes,
// and ">", without a line end. Leaves LinePos on the last line of the
// attribute pairs, SpecPos on the line after them, BooleanLine set for a
// boolean element line and cleared otherwise.
void WriteStartTag(RunContext& ctx);

// The attribute half of WriteStartTag: the pairs after LinePos and ">".
void WriteAttributes(RunContext& ctx);

// Writes the start tag of the boolean element line BooleanLine again and
// keeps SpecPos.
void ReopenCheckBoxTag(RunContext& ctx);

// Looks ahead from the group start line at LinePos for a value inside the
// group. Leaves its verdict in the current value (not empty: the group has
// content) and LinePos where it stopped.
void ProbeGroup(RunContext& ctx);

// Appends to `list` the documentIds of the rows 1 to docCount named
// `doc_name`, each followed by a blank; only the first for Forms 8863 and
// 3800, whose copies are merged into one document.
void AppendReferenceList(const RunContext& ctx, std::string_view doc_name, std::string& list);

}  // namespace mefgen

#endif  // MEFGEN_VALUES_START_TAGS_H_

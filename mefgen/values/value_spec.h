// Value specs: where the text of an element or attribute comes from (a field
// of the current document, a field of another document, a literal, or
// nothing), and the column and check-box readers of statement lines. Each
// operation replaces the current value.
#ifndef MEFGEN_VALUES_VALUE_SPEC_H_
#define MEFGEN_VALUES_VALUE_SPEC_H_

#include <string>
#include <string_view>

namespace mefgen {

struct RunContext;

// Evaluates the value spec at SpecPos into the current value.
void ResolveValueSpec(RunContext& ctx);

// Passes over the entries from script line `line` on that write nothing
// because the current document does not print their field: an element line
// (no boolean, no attribute pairs) whose element line comes no later than
// `last`, and a field-number spec of one to three digits after it that the
// field index knows missing. Returns the line after the last spec passed
// over (`line` when none was) and leaves the current value empty when it
// passed over any, as evaluating their specs would. Without a trace only:
// a trace is told of every lookup.
long PassUnprintedEntries(RunContext& ctx, long line, long last);

// The same, telling also what it found at the entry it stopped at: the
// field line that entry's spec names when the spec is a field number of one
// to three digits that the document prints, else -1.
struct UnprintedRun {
  long next;         // what PassUnprintedEntries returns
  long printedSlot;  // the field line of the entry at `next`, or -1
};
UnprintedRun PassUnprintedRun(RunContext& ctx, long line, long last);

// Evaluates the value spec at SpecPos as ResolveValueSpec would, when it is
// the spec of the entry a PassUnprintedRun just stopped at, naming the field
// line `slot`.
void ResolvePrintedSpec(RunContext& ctx, long slot);

// The value of the first field line numbered `field` among the lines after
// `first` up to `last`, captured for the return header under `key` and
// cleaned.
void FindFieldValue(RunContext& ctx, float field, long first, long last, std::string_view key);

// A statement field entry at script line `entry` (name, first position,
// last position): the data area of `data_line` between the two positions,
// cleaned. Script position p is character p + 15 of the line.
void ExtractColumns(RunContext& ctx, long entry, std::string_view data_line);

// A statement checkbox entry at script line `entry`: "true" when its true
// box holds an upper-case X, else "false" when its false box does, else
// empty.
void ReadCheckBox(RunContext& ctx, long entry, std::string_view data_line);

// The character of a data line at script position `position`.
long DataAreaCharacter(float position);

}  // namespace mefgen

#endif  // MEFGEN_VALUES_VALUE_SPEC_H_

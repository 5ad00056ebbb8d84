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

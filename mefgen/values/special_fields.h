// Special-case conversions of statement fields: literal codes in place of
// printed words, renamed elements for words in date fields, year-first dates,
// extra Desc and reference elements, and fields that are left out.
#ifndef MEFGEN_VALUES_SPECIAL_FIELDS_H_
#define MEFGEN_VALUES_SPECIAL_FIELDS_H_

#include <string>
#include <string_view>

#include "mefgen/values/literal_tables.h"

namespace mefgen {

struct RunContext;

// Applies the first rule whose trigger holds to the current value of the
// statement entry at script line `entry`, read from the print-data line in
// slot `data_slot`. It may change or empty the value, rename the entry's
// element line in ScriptLines, overwrite part of the data line, or write
// an element of its own.
void ConvertSpecialField(RunContext& ctx, long entry, long data_slot);

// Raises every character above code 95 by 32 (a-z to A-Z).
void UpcaseValue(std::string& value);

// Names the entry at script line `entry` `code_element` when the current
// value is one of the codes of `table`, else `text_element`. The value is
// written unchanged under either name.
void ChooseCodeElement(RunContext& ctx, long entry, LiteralTable table,
                       std::string_view code_element, std::string_view text_element);

}  // namespace mefgen

#endif  // MEFGEN_VALUES_SPECIAL_FIELDS_H_

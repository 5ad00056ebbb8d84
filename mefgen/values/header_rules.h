// Return-header rules: the captures that the end of the run needs (primary
// SSN, name control, IP address), the in-care-of prefix, and the filing
// status that decides the qualifying-person elements of Form 1040.
#ifndef MEFGEN_VALUES_HEADER_RULES_H_
#define MEFGEN_VALUES_HEADER_RULES_H_

#include <string>
#include <string_view>

namespace mefgen {

struct RunContext;

// Whether CaptureHeaderField looks at a value found under `key` at all:
// only four element names are of interest, and most keys are none of them.
inline bool MayCaptureHeaderField(std::string_view key) {
  return !key.empty() && (key[0] == 'P' || key[0] == 'I');
}

// Looks at the raw current value found for the element named `key` (the
// script line before the value spec); called only for a non-empty value.
void CaptureHeaderField(RunContext& ctx, std::string_view key);

// Adjusts the current value of the top-level element at LinePos of the
// RET1040 document, and may rename the element line in ScriptLines.
void ApplyReturnHeaderRules(RunContext& ctx, long span);

}  // namespace mefgen

#endif  // MEFGEN_VALUES_HEADER_RULES_H_
